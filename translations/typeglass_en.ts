<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>FontInfoDialog</name>
    <message numerus="yes">
        <source>%1, and %n more in the specimen</source>
        <translation>
            <numerusform>%1, and %n more in the specimen</numerusform>
            <numerusform>%1, and %n more in the specimen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FontInfoOverview</name>
    <message numerus="yes">
        <source>%1, and %n more</source>
        <translation>
            <numerusform>%1, and %n more</numerusform>
            <numerusform>%1, and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FontInfoText</name>
    <message numerus="yes">
        <source>index %1 is not in the file, which holds %n face(s)</source>
        <translation>
            <numerusform>index %1 is not in the file, which holds %n face</numerusform>
            <numerusform>index %1 is not in the file, which holds %n faces</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>… and %Ln more character(s)</source>
        <translation>
            <numerusform>… and %Ln more character</numerusform>
            <numerusform>… and %Ln more characters</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the font lacks %Ln character(s):</source>
        <translation>
            <numerusform>the font lacks %Ln character:</numerusform>
            <numerusform>the font lacks %Ln characters:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SpecimenPdf</name>
    <message numerus="yes">
        <source>%n more face(s) chosen, left out of the specimen.</source>
        <translation>
            <numerusform>%n more face chosen, left out of the specimen.</numerusform>
            <numerusform>%n more faces chosen, left out of the specimen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FontInfoWords</name>
    <message numerus="yes">
        <source>%n more</source>
        <translation>
            <numerusform>%n more</numerusform>
            <numerusform>%n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>typeglass::CharacterGrid</name>
    <message numerus="yes">
        <source>%1  %2–%3  (%Ln character(s))</source>
        <translation>
            <numerusform>%1  %2–%3  (%Ln character)</numerusform>
            <numerusform>%1  %2–%3  (%Ln characters)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>typeglass::CharactersPage</name>
    <message numerus="yes">
        <source>%Ln character(s) mapped. Choose one to see what it is; double-click or Enter copies it.</source>
        <translation>
            <numerusform>%Ln character mapped. Choose one to see what it is; double-click or Enter copies it.</numerusform>
            <numerusform>%Ln characters mapped. Choose one to see what it is; double-click or Enter copies it.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The font lacks %n character(s) of the sample text: %1</source>
        <translation>
            <numerusform>The font lacks %n character of the sample text: %1</numerusform>
            <numerusform>The font lacks %n characters of the sample text: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, and %n more</source>
        <translation>
            <numerusform>%1, and %n more</numerusform>
            <numerusform>%1, and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln character(s) of the font found for “%1”. Escape goes back to the blocks.</source>
        <translation>
            <numerusform>%Ln character of the font found for “%1”. Escape goes back to the blocks.</numerusform>
            <numerusform>%Ln characters of the font found for “%1”. Escape goes back to the blocks.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln character(s) of the font found for “%1”; %2. Escape goes back to the blocks.</source>
        <translation>
            <numerusform>%Ln character of the font found for “%1”; %2. Escape goes back to the blocks.</numerusform>
            <numerusform>%Ln characters of the font found for “%1”; %2. Escape goes back to the blocks.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the font lacks %n character(s): %1</source>
        <translation>
            <numerusform>the font lacks %n character: %1</numerusform>
            <numerusform>the font lacks %n characters: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>typeglass::DifferencePage</name>
    <message numerus="yes">
        <source>%Ln difference(s):</source>
        <translation>
            <numerusform>%Ln difference:</numerusform>
            <numerusform>%Ln differences:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln character(s) only in this face</source>
        <translation>
            <numerusform>%Ln character only in this face</numerusform>
            <numerusform>%Ln characters only in this face</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>typeglass::DrawingChoices</name>
    <message numerus="yes">
        <source>%n more feature(s) not listed</source>
        <translation>
            <numerusform>%n more feature not listed</numerusform>
            <numerusform>%n more features not listed</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>typeglass::FontSheet</name>
    <message numerus="yes">
        <source>%1 of %Ln font(s)</source>
        <translation>
            <numerusform>%1 of %Ln font</numerusform>
            <numerusform>%1 of %Ln fonts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Comparing %n font(s)</source>
        <translation>
            <numerusform>Comparing %n font</numerusform>
            <numerusform>Comparing %n fonts</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>typeglass::GroupsDialog</name>
    <message numerus="yes">
        <source>Delete the group “%1” with its %n font(s)? The font files stay where they are.</source>
        <translation>
            <numerusform>Delete the group “%1” with its %n font? The font files stay where they are.</numerusform>
            <numerusform>Delete the group “%1” with its %n fonts? The font files stay where they are.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>typeglass::SpecimenPage</name>
    <message numerus="yes">
        <source>The font has %n more layout feature(s), not listed.</source>
        <translation>
            <numerusform>The font has %n more layout feature, not listed.</numerusform>
            <numerusform>The font has %n more layout features, not listed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The font has %n more variation axis(es), not listed.</source>
        <translation>
            <numerusform>The font has %n more variation axis, not listed.</numerusform>
            <numerusform>The font has %n more variation axes, not listed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The font has %n more named style(s), not listed.</source>
        <translation>
            <numerusform>The font has %n more named style, not listed.</numerusform>
            <numerusform>The font has %n more named styles, not listed.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>typeglass::TFontWindow</name>
    <message numerus="yes">
        <source>%n more collection(s) in the folder hold more than %1 faces; only the first %1 of each are listed.</source>
        <translation>
            <numerusform>%n more collection in the folder holds more than %1 faces; only the first %1 are listed.</numerusform>
            <numerusform>%n more collections in the folder hold more than %1 faces; only the first %1 of each are listed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No font files in %1 itself; more than %n in its subfolders: %2 shows them all.</source>
        <translation>
            <numerusform>No font files in %1 itself; more than %n in its subfolders: %2 shows them all.</numerusform>
            <numerusform>No font files in %1 itself; more than %n in its subfolders: %2 shows them all.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No font files in %1 itself; %n in its subfolders: %2 shows them all.</source>
        <translation>
            <numerusform>No font files in %1 itself; %n in its subfolders: %2 shows it.</numerusform>
            <numerusform>No font files in %1 itself; %n in its subfolders: %2 shows them all.</numerusform>
        </translation>
    </message>
</context>
</TS>
