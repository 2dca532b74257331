<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>FaceDifferenceText</name>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 added: %2</source>
        <translation>%1 hinzugefügt: %2</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>%1 removed: %2</source>
        <translation>%1 entfernt: %2</translation>
    </message>
    <message>
        <source>%1 to %2, default %3</source>
        <translation>%1 bis %2, Vorgabe %3</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: … and %2 more ranges, %3 characters</source>
        <translation>%1: … und %2 weitere Bereiche, %3 Zeichen</translation>
    </message>
    <message>
        <source>%1–%2 %3 … %4</source>
        <translation>%1–%2 %3 … %4</translation>
    </message>
    <message>
        <source>ascender</source>
        <translation>Oberlänge</translation>
    </message>
    <message>
        <source>axis added: %1 %2</source>
        <translation>Achse hinzugefügt: %1 %2</translation>
    </message>
    <message>
        <source>axis changed: %1 %2 → %3</source>
        <translation>Achse geändert: %1 %2 → %3</translation>
    </message>
    <message>
        <source>axis removed: %1 %2</source>
        <translation>Achse entfernt: %1 %2</translation>
    </message>
    <message>
        <source>cap height</source>
        <translation>Versalhöhe</translation>
    </message>
    <message>
        <source>characters added</source>
        <translation>Zeichen hinzugefügt</translation>
    </message>
    <message>
        <source>characters removed</source>
        <translation>Zeichen entfernt</translation>
    </message>
    <message>
        <source>characters</source>
        <translation>Zeichen</translation>
    </message>
    <message>
        <source>checksum %1 → %2</source>
        <translation>Prüfsumme %1 → %2</translation>
    </message>
    <message>
        <source>colour format added</source>
        <translation>Farbformat hinzugefügt</translation>
    </message>
    <message>
        <source>colour format removed</source>
        <translation>Farbformat entfernt</translation>
    </message>
    <message>
        <source>descender</source>
        <translation>Unterlänge</translation>
    </message>
    <message>
        <source>faces</source>
        <translation>Schnitte</translation>
    </message>
    <message>
        <source>feature added</source>
        <translation>Merkmal hinzugefügt</translation>
    </message>
    <message>
        <source>feature removed</source>
        <translation>Merkmal entfernt</translation>
    </message>
    <message>
        <source>glyphs</source>
        <translation>Glyphen</translation>
    </message>
    <message>
        <source>instance added</source>
        <translation>Instanz hinzugefügt</translation>
    </message>
    <message>
        <source>instance removed</source>
        <translation>Instanz entfernt</translation>
    </message>
    <message>
        <source>language added</source>
        <translation>Sprache hinzugefügt</translation>
    </message>
    <message>
        <source>language removed</source>
        <translation>Sprache entfernt</translation>
    </message>
    <message>
        <source>licence URL</source>
        <translation>Lizenz-URL</translation>
    </message>
    <message>
        <source>licence</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>line gap</source>
        <translation>Zeilenabstand</translation>
    </message>
    <message>
        <source>name ID %1 %2 [%3]</source>
        <translation>Namens-ID %1 %2 [%3]</translation>
    </message>
    <message>
        <source>name ID %1 [%2]</source>
        <translation>Namens-ID %1 [%2]</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>script added</source>
        <translation>Schrift hinzugefügt</translation>
    </message>
    <message>
        <source>script removed</source>
        <translation>Schrift entfernt</translation>
    </message>
    <message>
        <source>table added: %1, %2</source>
        <translation>Tabelle hinzugefügt: %1, %2</translation>
    </message>
    <message>
        <source>table changed: %1, %2</source>
        <translation>Tabelle geändert: %1, %2</translation>
    </message>
    <message>
        <source>table removed: %1, %2</source>
        <translation>Tabelle entfernt: %1, %2</translation>
    </message>
    <message>
        <source>units per em</source>
        <translation>Einheiten pro Geviert</translation>
    </message>
    <message>
        <source>weight class</source>
        <translation>Gewichtsklasse</translation>
    </message>
    <message>
        <source>width class</source>
        <translation>Breitenklasse</translation>
    </message>
    <message>
        <source>x-height</source>
        <translation>x-Höhe</translation>
    </message>
</context>
<context>
    <name>FaceQueries</name>
    <message>
        <source>Its COLR version %1 colour glyphs are not drawn in colour.</source>
        <translation>Ihre Farbglyphen der COLR-Version %1 werden nicht farbig gezeichnet.</translation>
    </message>
    <message>
        <source>Its SVG glyphs are drawn as their plain outlines.</source>
        <translation>Ihre SVG-Glyphen werden als einfache Konturen gezeichnet.</translation>
    </message>
</context>
<context>
    <name>FaceReasons</name>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>larger than %1 MiB</source>
        <translation>größer als %1 MiB</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>not a font file: the file is empty</source>
        <translation>keine Schriftdatei: die Datei ist leer</translation>
    </message>
    <message>
        <source>not a font file: larger than %1 MiB</source>
        <translation>keine Schriftdatei: größer als %1 MiB</translation>
    </message>
    <message>
        <source>cannot be drawn: a web font (WOFF), which is not drawn here</source>
        <translation>kann nicht gezeichnet werden: eine Webschrift (WOFF), die hier nicht gezeichnet wird</translation>
    </message>
    <message>
        <source>not a font file: the face is damaged or the file cut short</source>
        <translation>keine Schriftdatei: der Schnitt ist beschädigt oder die Datei abgeschnitten</translation>
    </message>
    <message>
        <source>not a font file: FreeType cannot load a face from it</source>
        <translation>keine Schriftdatei: FreeType kann keinen Schnitt daraus laden</translation>
    </message>
    <message>
        <source>no face %1 in the file: it holds %2</source>
        <translation>kein Schnitt %1 in der Datei: sie enthält %2</translation>
    </message>
    <message>
        <source>cannot be drawn: FreeType did not start</source>
        <translation>kann nicht gezeichnet werden: FreeType ist nicht gestartet</translation>
    </message>
    <message>
        <source>cannot be drawn at %1 pixels</source>
        <translation>kann nicht mit %1 Pixeln gezeichnet werden</translation>
    </message>
    <message>
        <source>the sample frame has no room to draw in</source>
        <translation>das Musterfeld hat keinen Platz zum Zeichnen</translation>
    </message>
    <message>
        <source>this font has none of the sample text&apos;s characters</source>
        <translation>diese Schrift hat keines der Zeichen des Mustertexts</translation>
    </message>
    <message>
        <source>this face takes too long to draw: drawing stopped after a second</source>
        <translation>dieser Schnitt braucht zu lange zum Zeichnen: das Zeichnen wurde nach einer Sekunde beendet</translation>
    </message>
    <message>
        <source>drawing this face never finished</source>
        <translation>das Zeichnen dieses Schnitts wurde nie fertig</translation>
    </message>
    <message>
        <source>A bitmap glyph declares %1 × %2 pixels in a strike of %3 pixels per em, more than is drawn; it is shown as missing.</source>
        <translation>Eine Bitmap-Glyphe gibt %1 × %2 Pixel in einer Größe von %3 Pixeln pro Geviert an, mehr als gezeichnet wird; sie wird als fehlend gezeigt.</translation>
    </message>
    <message>
        <source>A bitmap glyph is damaged; it is shown as missing.</source>
        <translation>Eine Bitmap-Glyphe ist beschädigt; sie wird als fehlend gezeigt.</translation>
    </message>
    <message>
        <source>A bitmap glyph is made of components nested more than %1 levels deep; it is shown as missing.</source>
        <translation>Eine Bitmap-Glyphe besteht aus Bestandteilen, die mehr als %1 Ebenen tief verschachtelt sind; sie wird als fehlend gezeigt.</translation>
    </message>
    <message>
        <source>A bitmap glyph is made of more than %1 components; it is shown as missing.</source>
        <translation>Eine Bitmap-Glyphe besteht aus mehr als %1 Bestandteilen; sie wird als fehlend gezeigt.</translation>
    </message>
    <message>
        <source>A bitmap glyph is made of components that contain the glyph itself; it is shown as missing.</source>
        <translation>Eine Bitmap-Glyphe besteht aus Bestandteilen, die die Glyphe selbst enthalten; sie wird als fehlend gezeigt.</translation>
    </message>
    <message>
        <source>A bitmap glyph&apos;s components take too long to find in the font&apos;s index; it is shown as missing.</source>
        <translation>Die Bestandteile einer Bitmap-Glyphe im Verzeichnis der Schrift zu finden dauert zu lange; sie wird als fehlend gezeigt.</translation>
    </message>
    <message>
        <source>A glyph&apos;s outline reaches far beyond its line; it is not drawn.</source>
        <translation>Die Kontur einer Glyphe reicht weit über ihre Zeile hinaus; sie wird nicht gezeichnet.</translation>
    </message>
    <message>
        <source>A colour glyph has %1 layers, more than the %2 drawn; it is not drawn.</source>
        <translation>Eine Farbglyphe hat %1 Ebenen, mehr als die %2, die gezeichnet werden; sie wird nicht gezeichnet.</translation>
    </message>
    <message>
        <source>Its %1 variation axes are more than the %2 drawn: it is drawn at its default style.</source>
        <translation>Die Schrift hat %1 Variationsachsen, mehr als die %2, die gezeichnet werden: Sie wird in ihrem Standardstil gezeichnet.</translation>
    </message>
    <message>
        <source>The text is longer than is drawn at this size; the rest of it is left out.</source>
        <translation>Der Text ist länger, als in dieser Größe gezeichnet wird; der Rest wird weggelassen.</translation>
    </message>
    <message>
        <source>not a font file: it is neither TrueType nor OpenType</source>
        <translation>keine Schriftdatei: sie ist weder TrueType noch OpenType</translation>
    </message>
</context>
<context>
    <name>FeatureName</name>
    <message>
        <source>Access All Alternates</source>
        <translation>Zugriff auf alle Alternativen</translation>
    </message>
    <message>
        <source>Above-base Forms</source>
        <translation>Formen über der Basis</translation>
    </message>
    <message>
        <source>Above-base Mark Positioning</source>
        <translation>Positionierung diakritischer Zeichen über der Basis</translation>
    </message>
    <message>
        <source>Above-base Substitutions</source>
        <translation>Ersetzungen über der Basis</translation>
    </message>
    <message>
        <source>Alternative Fractions</source>
        <translation>Alternative Brüche</translation>
    </message>
    <message>
        <source>Akhand</source>
        <translation>Akhand</translation>
    </message>
    <message>
        <source>Below-base Forms</source>
        <translation>Formen unter der Basis</translation>
    </message>
    <message>
        <source>Below-base Mark Positioning</source>
        <translation>Positionierung diakritischer Zeichen unter der Basis</translation>
    </message>
    <message>
        <source>Below-base Substitutions</source>
        <translation>Ersetzungen unter der Basis</translation>
    </message>
    <message>
        <source>Petite Capitals From Capitals</source>
        <translation>Kleine Kapitälchen aus Großbuchstaben</translation>
    </message>
    <message>
        <source>Small Capitals From Capitals</source>
        <translation>Kapitälchen aus Großbuchstaben</translation>
    </message>
    <message>
        <source>Contextual Alternates</source>
        <translation>Kontextbedingte Alternativen</translation>
    </message>
    <message>
        <source>Case-Sensitive Forms</source>
        <translation>Versalformen</translation>
    </message>
    <message>
        <source>Glyph Composition / Decomposition</source>
        <translation>Glyphenzusammensetzung / -zerlegung</translation>
    </message>
    <message>
        <source>Conjunct Form After Ro</source>
        <translation>Konjunktform nach Ro</translation>
    </message>
    <message>
        <source>Contextual Half-width Spacing</source>
        <translation>Kontextbedingte Abstände halber Breite</translation>
    </message>
    <message>
        <source>Conjunct Forms</source>
        <translation>Konjunktformen</translation>
    </message>
    <message>
        <source>Contextual Ligatures</source>
        <translation>Kontextbedingte Ligaturen</translation>
    </message>
    <message>
        <source>Centered CJK Punctuation</source>
        <translation>Zentrierte CJK-Satzzeichen</translation>
    </message>
    <message>
        <source>Capital Spacing</source>
        <translation>Versalausgleich</translation>
    </message>
    <message>
        <source>Contextual Swash</source>
        <translation>Kontextbedingte Schwungbuchstaben</translation>
    </message>
    <message>
        <source>Cursive Positioning</source>
        <translation>Kursive Positionierung</translation>
    </message>
    <message>
        <source>Distances</source>
        <translation>Abstände</translation>
    </message>
    <message>
        <source>Discretionary Ligatures</source>
        <translation>Bedingte Ligaturen</translation>
    </message>
    <message>
        <source>Denominators</source>
        <translation>Nenner</translation>
    </message>
    <message>
        <source>Dotless Forms</source>
        <translation>Formen ohne Punkt</translation>
    </message>
    <message>
        <source>Expert Forms</source>
        <translation>Expertenformen</translation>
    </message>
    <message>
        <source>Final Glyph on Line Alternates</source>
        <translation>Alternativen für die letzte Glyphe der Zeile</translation>
    </message>
    <message>
        <source>Terminal Forms #2</source>
        <translation>Endformen Nr. 2</translation>
    </message>
    <message>
        <source>Terminal Forms #3</source>
        <translation>Endformen Nr. 3</translation>
    </message>
    <message>
        <source>Terminal Forms</source>
        <translation>Endformen</translation>
    </message>
    <message>
        <source>Flattened Accent Forms</source>
        <translation>Abgeflachte Akzentformen</translation>
    </message>
    <message>
        <source>Fractions</source>
        <translation>Brüche</translation>
    </message>
    <message>
        <source>Full Widths</source>
        <translation>Volle Breiten</translation>
    </message>
    <message>
        <source>Half Forms</source>
        <translation>Halbformen</translation>
    </message>
    <message>
        <source>Halant Forms</source>
        <translation>Halant-Formen</translation>
    </message>
    <message>
        <source>Alternate Half Widths</source>
        <translation>Alternative halbe Breiten</translation>
    </message>
    <message>
        <source>Historical Forms</source>
        <translation>Historische Formen</translation>
    </message>
    <message>
        <source>Horizontal Kana Alternates</source>
        <translation>Horizontale Kana-Alternativen</translation>
    </message>
    <message>
        <source>Historical Ligatures</source>
        <translation>Historische Ligaturen</translation>
    </message>
    <message>
        <source>Hangul</source>
        <translation>Hangul</translation>
    </message>
    <message>
        <source>Hojo Kanji Forms</source>
        <translation>Hojo-Kanji-Formen</translation>
    </message>
    <message>
        <source>Half Widths</source>
        <translation>Halbe Breiten</translation>
    </message>
    <message>
        <source>Initial Forms</source>
        <translation>Anfangsformen</translation>
    </message>
    <message>
        <source>Isolated Forms</source>
        <translation>Isolierte Formen</translation>
    </message>
    <message>
        <source>Italics</source>
        <translation>Kursive</translation>
    </message>
    <message>
        <source>Justification Alternates</source>
        <translation>Alternativen für den Blocksatz</translation>
    </message>
    <message>
        <source>JIS2004 Forms</source>
        <translation>JIS2004-Formen</translation>
    </message>
    <message>
        <source>JIS78 Forms</source>
        <translation>JIS78-Formen</translation>
    </message>
    <message>
        <source>JIS83 Forms</source>
        <translation>JIS83-Formen</translation>
    </message>
    <message>
        <source>JIS90 Forms</source>
        <translation>JIS90-Formen</translation>
    </message>
    <message>
        <source>Kerning</source>
        <translation>Kerning</translation>
    </message>
    <message>
        <source>Left Bounds</source>
        <translation>Linke Begrenzungen</translation>
    </message>
    <message>
        <source>Standard Ligatures</source>
        <translation>Standardligaturen</translation>
    </message>
    <message>
        <source>Leading Jamo Forms</source>
        <translation>Anlautende Jamo-Formen</translation>
    </message>
    <message>
        <source>Lining Figures</source>
        <translation>Versalziffern</translation>
    </message>
    <message>
        <source>Localized Forms</source>
        <translation>Lokalisierte Formen</translation>
    </message>
    <message>
        <source>Left-to-right Alternates</source>
        <translation>Alternativen für links nach rechts</translation>
    </message>
    <message>
        <source>Left-to-right Mirrored Forms</source>
        <translation>Gespiegelte Formen für links nach rechts</translation>
    </message>
    <message>
        <source>Mark Positioning</source>
        <translation>Positionierung diakritischer Zeichen</translation>
    </message>
    <message>
        <source>Medial Forms #2</source>
        <translation>Mittelformen Nr. 2</translation>
    </message>
    <message>
        <source>Medial Forms</source>
        <translation>Mittelformen</translation>
    </message>
    <message>
        <source>Mathematical Greek</source>
        <translation>Mathematisches Griechisch</translation>
    </message>
    <message>
        <source>Mark to Mark Positioning</source>
        <translation>Positionierung diakritischer Zeichen aneinander</translation>
    </message>
    <message>
        <source>Mark Positioning via Substitution</source>
        <translation>Positionierung diakritischer Zeichen durch Ersetzung</translation>
    </message>
    <message>
        <source>Alternate Annotation Forms</source>
        <translation>Alternative Anmerkungsformen</translation>
    </message>
    <message>
        <source>NLC Kanji Forms</source>
        <translation>NLC-Kanji-Formen</translation>
    </message>
    <message>
        <source>Nukta Forms</source>
        <translation>Nukta-Formen</translation>
    </message>
    <message>
        <source>Numerators</source>
        <translation>Zähler</translation>
    </message>
    <message>
        <source>Oldstyle Figures</source>
        <translation>Mediävalziffern</translation>
    </message>
    <message>
        <source>Optical Bounds</source>
        <translation>Optische Begrenzungen</translation>
    </message>
    <message>
        <source>Ordinals</source>
        <translation>Ordinalzeichen</translation>
    </message>
    <message>
        <source>Ornaments</source>
        <translation>Ornamente</translation>
    </message>
    <message>
        <source>Proportional Alternate Widths</source>
        <translation>Proportionale alternative Breiten</translation>
    </message>
    <message>
        <source>Petite Capitals</source>
        <translation>Kleine Kapitälchen</translation>
    </message>
    <message>
        <source>Proportional Kana</source>
        <translation>Proportionale Kana</translation>
    </message>
    <message>
        <source>Proportional Figures</source>
        <translation>Proportionalziffern</translation>
    </message>
    <message>
        <source>Pre-base Forms</source>
        <translation>Formen vor der Basis</translation>
    </message>
    <message>
        <source>Pre-base Substitutions</source>
        <translation>Ersetzungen vor der Basis</translation>
    </message>
    <message>
        <source>Post-base Forms</source>
        <translation>Formen nach der Basis</translation>
    </message>
    <message>
        <source>Post-base Substitutions</source>
        <translation>Ersetzungen nach der Basis</translation>
    </message>
    <message>
        <source>Proportional Widths</source>
        <translation>Proportionale Breiten</translation>
    </message>
    <message>
        <source>Quarter Widths</source>
        <translation>Viertelbreiten</translation>
    </message>
    <message>
        <source>Randomize</source>
        <translation>Zufallsauswahl</translation>
    </message>
    <message>
        <source>Required Contextual Alternates</source>
        <translation>Erforderliche kontextbedingte Alternativen</translation>
    </message>
    <message>
        <source>Rakar Forms</source>
        <translation>Rakar-Formen</translation>
    </message>
    <message>
        <source>Required Ligatures</source>
        <translation>Erforderliche Ligaturen</translation>
    </message>
    <message>
        <source>Reph Form</source>
        <translation>Reph-Form</translation>
    </message>
    <message>
        <source>Right Bounds</source>
        <translation>Rechte Begrenzungen</translation>
    </message>
    <message>
        <source>Right-to-left Alternates</source>
        <translation>Alternativen für rechts nach links</translation>
    </message>
    <message>
        <source>Right-to-left Mirrored Forms</source>
        <translation>Gespiegelte Formen für rechts nach links</translation>
    </message>
    <message>
        <source>Ruby Notation Forms</source>
        <translation>Formen für Ruby-Annotationen</translation>
    </message>
    <message>
        <source>Required Variation Alternates</source>
        <translation>Erforderliche Variationsalternativen</translation>
    </message>
    <message>
        <source>Stylistic Alternates</source>
        <translation>Stilistische Alternativen</translation>
    </message>
    <message>
        <source>Scientific Inferiors</source>
        <translation>Wissenschaftliche Tiefstellungen</translation>
    </message>
    <message>
        <source>Optical size</source>
        <translation>Optische Größe</translation>
    </message>
    <message>
        <source>Small Capitals</source>
        <translation>Kapitälchen</translation>
    </message>
    <message>
        <source>Simplified Forms</source>
        <translation>Vereinfachte Formen</translation>
    </message>
    <message>
        <source>Math Script-style Alternates</source>
        <translation>Mathematische Alternativen im Skriptstil</translation>
    </message>
    <message>
        <source>Stretching Glyph Decomposition</source>
        <translation>Zerlegung dehnbarer Glyphen</translation>
    </message>
    <message>
        <source>Subscript</source>
        <translation>Tiefgestellt</translation>
    </message>
    <message>
        <source>Superscript</source>
        <translation>Hochgestellt</translation>
    </message>
    <message>
        <source>Swash</source>
        <translation>Schwungbuchstaben</translation>
    </message>
    <message>
        <source>Titling</source>
        <translation>Titelformen</translation>
    </message>
    <message>
        <source>Trailing Jamo Forms</source>
        <translation>Auslautende Jamo-Formen</translation>
    </message>
    <message>
        <source>Traditional Name Forms</source>
        <translation>Traditionelle Namensformen</translation>
    </message>
    <message>
        <source>Tabular Figures</source>
        <translation>Tabellenziffern</translation>
    </message>
    <message>
        <source>Traditional Forms</source>
        <translation>Traditionelle Formen</translation>
    </message>
    <message>
        <source>Third Widths</source>
        <translation>Drittelbreiten</translation>
    </message>
    <message>
        <source>Unicase</source>
        <translation>Unicase</translation>
    </message>
    <message>
        <source>Alternate Vertical Metrics</source>
        <translation>Alternative vertikale Maße</translation>
    </message>
    <message>
        <source>Vattu Variants</source>
        <translation>Vattu-Varianten</translation>
    </message>
    <message>
        <source>Vertical Contextual Half-width Spacing</source>
        <translation>Vertikale kontextbedingte Abstände halber Breite</translation>
    </message>
    <message>
        <source>Vertical Alternates</source>
        <translation>Vertikale Alternativen</translation>
    </message>
    <message>
        <source>Alternate Vertical Half Metrics</source>
        <translation>Alternative vertikale Halbmaße</translation>
    </message>
    <message>
        <source>Vowel Jamo Forms</source>
        <translation>Vokalische Jamo-Formen</translation>
    </message>
    <message>
        <source>Vertical Kana Alternates</source>
        <translation>Vertikale Kana-Alternativen</translation>
    </message>
    <message>
        <source>Vertical Kerning</source>
        <translation>Vertikales Kerning</translation>
    </message>
    <message>
        <source>Proportional Alternate Vertical Metrics</source>
        <translation>Proportionale alternative vertikale Maße</translation>
    </message>
    <message>
        <source>Vertical Alternates and Rotation</source>
        <translation>Vertikale Alternativen und Drehung</translation>
    </message>
    <message>
        <source>Vertical Alternates for Rotation</source>
        <translation>Vertikale Alternativen für die Drehung</translation>
    </message>
    <message>
        <source>Slashed Zero</source>
        <translation>Durchgestrichene Null</translation>
    </message>
    <message>
        <source>Stylistic Set %1</source>
        <translation>Stilsatz %1</translation>
    </message>
    <message>
        <source>Character Variant %1</source>
        <translation>Zeichenvariante %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>FontWords</name>
    <message>
        <source>Copyright notice</source>
        <translation>Urheberrechtsvermerk</translation>
    </message>
    <message>
        <source>Font family</source>
        <translation>Schriftfamilie</translation>
    </message>
    <message>
        <source>Font subfamily</source>
        <translation>Schriftschnitt</translation>
    </message>
    <message>
        <source>Unique identifier</source>
        <translation>Eindeutige Kennung</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Vollständiger Name</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>PostScript name</source>
        <translation>PostScript-Name</translation>
    </message>
    <message>
        <source>Trademark</source>
        <translation>Marke</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Designer</source>
        <translation>Gestalter</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Vendor URL</source>
        <translation>URL des Herstellers</translation>
    </message>
    <message>
        <source>Designer URL</source>
        <translation>URL des Gestalters</translation>
    </message>
    <message>
        <source>License description</source>
        <translation>Lizenzbeschreibung</translation>
    </message>
    <message>
        <source>License URL</source>
        <translation>URL der Lizenz</translation>
    </message>
    <message>
        <source>Reserved</source>
        <translation>Reserviert</translation>
    </message>
    <message>
        <source>Typographic family</source>
        <translation>Typografische Familie</translation>
    </message>
    <message>
        <source>Typographic subfamily</source>
        <translation>Typografischer Schnitt</translation>
    </message>
    <message>
        <source>Compatible full name (Macintosh)</source>
        <translation>Kompatibler vollständiger Name (Macintosh)</translation>
    </message>
    <message>
        <source>Sample text</source>
        <translation>Mustertext</translation>
    </message>
    <message>
        <source>PostScript CID findfont name</source>
        <translation>PostScript-CID-findfont-Name</translation>
    </message>
    <message>
        <source>WWS family</source>
        <translation>WWS-Familie</translation>
    </message>
    <message>
        <source>WWS subfamily</source>
        <translation>WWS-Schnitt</translation>
    </message>
    <message>
        <source>Light background palette</source>
        <translation>Palette für hellen Hintergrund</translation>
    </message>
    <message>
        <source>Dark background palette</source>
        <translation>Palette für dunklen Hintergrund</translation>
    </message>
    <message>
        <source>Variations PostScript name prefix</source>
        <translation>Präfix der PostScript-Namen der Variationen</translation>
    </message>
    <message>
        <source>Unicode</source>
        <translation>Unicode</translation>
    </message>
    <message>
        <source>Macintosh</source>
        <translation>Macintosh</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Unicode 1.0</source>
        <translation>Unicode 1.0</translation>
    </message>
    <message>
        <source>Unicode 1.1</source>
        <translation>Unicode 1.1</translation>
    </message>
    <message>
        <source>ISO/IEC 10646</source>
        <translation>ISO/IEC 10646</translation>
    </message>
    <message>
        <source>Unicode BMP</source>
        <translation>Unicode BMP</translation>
    </message>
    <message>
        <source>Unicode full repertoire</source>
        <translation>Unicode, voller Zeichenvorrat</translation>
    </message>
    <message>
        <source>Unicode variation sequences</source>
        <translation>Unicode-Variantensequenzen</translation>
    </message>
    <message>
        <source>Roman</source>
        <translation>Roman</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Chinese (Traditional)</source>
        <translation>Chinesisch (traditionell)</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation>Chinesisch (vereinfacht)</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>ShiftJIS</source>
        <translation>Shift-JIS</translation>
    </message>
    <message>
        <source>PRC</source>
        <translation>PRC</translation>
    </message>
    <message>
        <source>Big5</source>
        <translation>Big5</translation>
    </message>
    <message>
        <source>Wansung</source>
        <translation>Wansung</translation>
    </message>
    <message>
        <source>Johab</source>
        <translation>Johab</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Niederländisch</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Schwedisch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Arabic (Saudi Arabia)</source>
        <translation>Arabisch (Saudi-Arabien)</translation>
    </message>
    <message>
        <source>Chinese (Taiwan)</source>
        <translation>Chinesisch (Taiwan)</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Tschechisch</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Dänisch</translation>
    </message>
    <message>
        <source>German (Germany)</source>
        <translation>Deutsch (Deutschland)</translation>
    </message>
    <message>
        <source>English (United States)</source>
        <translation>Englisch (Vereinigte Staaten)</translation>
    </message>
    <message>
        <source>Spanish (Traditional Sort)</source>
        <translation>Spanisch (traditionelle Sortierung)</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnisch</translation>
    </message>
    <message>
        <source>French (France)</source>
        <translation>Französisch (Frankreich)</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Ungarisch</translation>
    </message>
    <message>
        <source>Italian (Italy)</source>
        <translation>Italienisch (Italien)</translation>
    </message>
    <message>
        <source>Dutch (Netherlands)</source>
        <translation>Niederländisch (Niederlande)</translation>
    </message>
    <message>
        <source>Norwegian (Bokmål)</source>
        <translation>Norwegisch (Bokmål)</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polnisch</translation>
    </message>
    <message>
        <source>Portuguese (Brazil)</source>
        <translation>Portugiesisch (Brasilien)</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>Swedish (Sweden)</source>
        <translation>Schwedisch (Schweden)</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thailändisch</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamesisch</translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation>Hindi</translation>
    </message>
    <message>
        <source>Chinese (PRC)</source>
        <translation>Chinesisch (Volksrepublik China)</translation>
    </message>
    <message>
        <source>English (United Kingdom)</source>
        <translation>Englisch (Vereinigtes Königreich)</translation>
    </message>
    <message>
        <source>Spanish (Mexico)</source>
        <translation>Spanisch (Mexiko)</translation>
    </message>
    <message>
        <source>Portuguese (Portugal)</source>
        <translation>Portugiesisch (Portugal)</translation>
    </message>
    <message>
        <source>Spanish (Modern Sort)</source>
        <translation>Spanisch (moderne Sortierung)</translation>
    </message>
    <message>
        <source>French (Canada)</source>
        <translation>Französisch (Kanada)</translation>
    </message>
    <message>
        <source>Chinese (Hong Kong SAR)</source>
        <translation>Chinesisch (Sonderverwaltungszone Hongkong)</translation>
    </message>
    <message>
        <source>Thin</source>
        <translation>Dünn</translation>
    </message>
    <message>
        <source>Extra Light</source>
        <translation>Extraleicht</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Leicht</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Semi Bold</source>
        <translation>Halbfett</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Extra Bold</source>
        <translation>Extrafett</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Ultra-condensed</source>
        <translation>Ultraschmal</translation>
    </message>
    <message>
        <source>Extra-condensed</source>
        <translation>Extraschmal</translation>
    </message>
    <message>
        <source>Condensed</source>
        <translation>Schmal</translation>
    </message>
    <message>
        <source>Semi-condensed</source>
        <translation>Halbschmal</translation>
    </message>
    <message>
        <source>Medium (normal)</source>
        <translation>Mittel (normal)</translation>
    </message>
    <message>
        <source>Semi-expanded</source>
        <translation>Halbbreit</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Breit</translation>
    </message>
    <message>
        <source>Extra-expanded</source>
        <translation>Extrabreit</translation>
    </message>
    <message>
        <source>Ultra-expanded</source>
        <translation>Ultrabreit</translation>
    </message>
    <message>
        <source>Editable embedding: may be embedded and edited</source>
        <translation>Bearbeitbare Einbettung: darf eingebettet und bearbeitet werden</translation>
    </message>
    <message>
        <source>Preview &amp; Print embedding: may be embedded for viewing and printing only</source>
        <translation>Einbettung für Vorschau und Druck: darf nur zum Ansehen und Drucken eingebettet werden</translation>
    </message>
    <message>
        <source>Restricted license embedding: may not be embedded without the owner&apos;s permission</source>
        <translation>Eingeschränkte Einbettung: darf ohne Erlaubnis des Rechteinhabers nicht eingebettet werden</translation>
    </message>
    <message>
        <source>Installable embedding: may be embedded and installed</source>
        <translation>Installierbare Einbettung: darf eingebettet und installiert werden</translation>
    </message>
    <message>
        <source>No subsetting: must be embedded whole</source>
        <translation>Keine Teilmengen: darf nur vollständig eingebettet werden</translation>
    </message>
    <message>
        <source>Bitmap embedding only: outlines may not be embedded</source>
        <translation>Nur Bitmap-Einbettung: Konturen dürfen nicht eingebettet werden</translation>
    </message>
</context>
<context>
    <name>FontGroups</name>
    <message>
        <source>A group needs a name.</source>
        <translation>Eine Gruppe braucht einen Namen.</translation>
    </message>
    <message>
        <source>There is already a group named “%1”.</source>
        <translation>Es gibt schon eine Gruppe namens „%1“.</translation>
    </message>
    <message>
        <source>There is no group named “%1” any more.</source>
        <translation>Es gibt keine Gruppe namens „%1“ mehr.</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>sie ist leer</translation>
    </message>
    <message>
        <source>%1 is not added to the group: %2.</source>
        <translation>%1 wird nicht zur Gruppe hinzugefügt: %2.</translation>
    </message>
    <message>
        <source>%1 is already in the group “%2”.</source>
        <translation>%1 ist schon in der Gruppe „%2“.</translation>
    </message>
    <message>
        <source>%1 is no longer in the group “%2”.</source>
        <translation>%1 ist nicht mehr in der Gruppe „%2“.</translation>
    </message>
    <message>
        <source>The change was not made.</source>
        <translation>Die Änderung wurde nicht vorgenommen.</translation>
    </message>
    <message>
        <source>The font groups could not be saved in %1: %2. The change was not made.</source>
        <translation>Die Schriftgruppen konnten nicht in %1 gespeichert werden: %2. Die Änderung wurde nicht vorgenommen.</translation>
    </message>
    <message>
        <source>The font groups file %1 cannot be used: %2.</source>
        <translation>Die Datei der Schriftgruppen %1 kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>It has been renamed to %1, and Typeglass goes on with no groups.</source>
        <translation>Sie wurde in %1 umbenannt, und Typeglass macht ohne Gruppen weiter.</translation>
    </message>
    <message>
        <source>It could not be renamed aside (%1), so it is left as it is, and no groups are saved until it is mended or removed.</source>
        <translation>Sie konnte nicht beiseite umbenannt werden (%1); sie bleibt, wie sie ist, und es werden keine Gruppen gespeichert, bis sie repariert oder entfernt ist.</translation>
    </message>
</context>
<context>
    <name>FontInfo</name>
    <message>
        <source>missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>truncated</source>
        <translation>abgeschnitten</translation>
    </message>
    <message>
        <source>offset outside the file</source>
        <translation>Position außerhalb der Datei</translation>
    </message>
</context>
<context>
    <name>FontInfoDetails</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Bedeutung</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>Plattform</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Kodierung</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>String</source>
        <translation>Zeichenkette</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Kennung</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Checksum</source>
        <translation>Prüfsumme</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>checksum holds</source>
        <translation>Prüfsumme stimmt</translation>
    </message>
    <message>
        <source>checksum does not match</source>
        <translation>Prüfsumme stimmt nicht</translation>
    </message>
    <message>
        <source>(table)</source>
        <translation>(Tabelle)</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Font revision</source>
        <translation>Schriftrevision</translation>
    </message>
    <message>
        <source>Units per em</source>
        <translation>Einheiten pro Geviert</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Bounding box</source>
        <translation>Begrenzungsrahmen</translation>
    </message>
    <message>
        <source>x %1 to %2, y %3 to %4</source>
        <translation>x %1 bis %2, y %3 bis %4</translation>
    </message>
    <message>
        <source>Number of glyphs</source>
        <translation>Anzahl der Glyphen</translation>
    </message>
    <message>
        <source>Ascender</source>
        <translation>Oberlänge</translation>
    </message>
    <message>
        <source>Descender</source>
        <translation>Unterlänge</translation>
    </message>
    <message>
        <source>Line gap</source>
        <translation>Durchschuss</translation>
    </message>
    <message>
        <source>Weight class</source>
        <translation>Stärkeklasse</translation>
    </message>
    <message>
        <source>Width class</source>
        <translation>Breitenklasse</translation>
    </message>
    <message>
        <source>Vendor ID</source>
        <translation>Hersteller-ID</translation>
    </message>
    <message>
        <source>Typographic ascender</source>
        <translation>Typografische Oberlänge</translation>
    </message>
    <message>
        <source>Typographic descender</source>
        <translation>Typografische Unterlänge</translation>
    </message>
    <message>
        <source>Typographic line gap</source>
        <translation>Typografischer Durchschuss</translation>
    </message>
    <message>
        <source>Windows ascent</source>
        <translation>Windows-Oberlänge</translation>
    </message>
    <message>
        <source>Windows descent</source>
        <translation>Windows-Unterlänge</translation>
    </message>
    <message>
        <source>PANOSE</source>
        <translation>PANOSE</translation>
    </message>
    <message>
        <source>Embedding (fsType)</source>
        <translation>Einbettung (fsType)</translation>
    </message>
    <message>
        <source>Italic angle</source>
        <translation>Kursivwinkel</translation>
    </message>
    <message>
        <source>Fixed pitch</source>
        <translation>Dicktengleich</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>FontInfoDialog</name>
    <message>
        <source>%1 %2–%3, default %4</source>
        <translation>%1 %2–%3, Standard %4</translation>
    </message>
    <message>
        <source>%1; named styles: %2</source>
        <translation>%1; benannte Stile: %2</translation>
    </message>
    <message>
        <source>COLR version %1 layers%2</source>
        <translation>COLR-Ebenen der Version %1%2</translation>
    </message>
    <message>
        <source> with CPAL palettes</source>
        <translation> mit CPAL-Paletten</translation>
    </message>
    <message>
        <source>colour bitmaps (CBDT)</source>
        <translation>Farb-Bitmaps (CBDT)</translation>
    </message>
    <message>
        <source>bitmap strikes (sbix)</source>
        <translation>Bitmap-Größen (sbix)</translation>
    </message>
    <message>
        <source>SVG glyphs (not drawn)</source>
        <translation>SVG-Glyphen (nicht gezeichnet)</translation>
    </message>
    <message>
        <source>embedded bitmaps (EBDT)</source>
        <translation>eingebettete Bitmaps (EBDT)</translation>
    </message>
    <message>
        <source>none: outlines in one colour</source>
        <translation>keine: einfarbige Konturen</translation>
    </message>
    <message numerus="yes">
        <source>%1, and %n more in the specimen</source>
        <translation>
            <numerusform>%1 und %n weitere in der Schriftprobe</numerusform>
            <numerusform>%1 und %n weitere in der Schriftprobe</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FontInfoOverview</name>
    <message>
        <source>not a font file: no table directory</source>
        <translation>keine Schriftdatei: kein Tabellenverzeichnis</translation>
    </message>
    <message>
        <source>TrueType outlines</source>
        <translation>TrueType-Konturen</translation>
    </message>
    <message>
        <source>PostScript outlines (CFF)</source>
        <translation>PostScript-Konturen (CFF)</translation>
    </message>
    <message>
        <source>PostScript outlines (CFF2)</source>
        <translation>PostScript-Konturen (CFF2)</translation>
    </message>
    <message>
        <source>no outlines</source>
        <translation>keine Konturen</translation>
    </message>
    <message>
        <source>OpenType</source>
        <translation>OpenType</translation>
    </message>
    <message>
        <source>TrueType / OpenType</source>
        <translation>TrueType / OpenType</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 glyphs</source>
        <translation>%1 Glyphen</translation>
    </message>
    <message>
        <source>%1 characters</source>
        <translation>%1 Zeichen</translation>
    </message>
    <message>
        <source>%1 (%2 bytes), face %3 of %4</source>
        <translation>%1 (%2 Byte), Schnitt %3 von %4</translation>
    </message>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1 (%2 Byte)</translation>
    </message>
    <message>
        <source>vendor ID %1</source>
        <translation>Hersteller-ID %1</translation>
    </message>
    <message>
        <source>%1 (vendor ID %2)</source>
        <translation>%1 (Hersteller-ID %2)</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>Familie</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Designer</source>
        <translation>Gestalter</translation>
    </message>
    <message>
        <source>Foundry</source>
        <translation>Schriftgießerei</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>Embedding</source>
        <translation>Einbettung</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Glyphs</source>
        <translation>Glyphen</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>Schriftsysteme</translation>
    </message>
    <message>
        <source>Layout features</source>
        <translation>Layoutfunktionen</translation>
    </message>
    <message>
        <source>Variation axes</source>
        <translation>Variationsachsen</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installiert</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message numerus="yes">
        <source>%1, and %n more</source>
        <translation>
            <numerusform>%1 und %n weiteres</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Sample text</source>
        <translation>Mustertext</translation>
    </message>
    <message>
        <source>Trademark</source>
        <translation>Marke</translation>
    </message>
    <message>
        <source>%1 (%2, %3)</source>
        <translation>%1 (%2, %3)</translation>
    </message>
    <message>
        <source>platform %1</source>
        <translation>Plattform %1</translation>
    </message>
    <message>
        <source>language %1</source>
        <translation>Sprache %1</translation>
    </message>
    <message>
        <source>Other full names</source>
        <translation>Weitere vollständige Namen</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Sprachen</translation>
    </message>
    <message>
        <source>Show all</source>
        <translation>Alles zeigen</translation>
    </message>
    <message>
        <source>Show less</source>
        <translation>Weniger zeigen</translation>
    </message>
</context>
<context>
    <name>FontInfoText</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>Schnitt</translation>
    </message>
    <message numerus="yes">
        <source>index %1 is not in the file, which holds %n face(s)</source>
        <translation>
            <numerusform>Index %1 ist nicht in der Datei, die %n Schnitt enthält</numerusform>
            <numerusform>Index %1 ist nicht in der Datei, die %n Schnitte enthält</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of %2 (index %3)</source>
        <translation>%1 von %2 (Index %3)</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>Outlines</source>
        <translation>Konturen</translation>
    </message>
    <message>
        <source>none found</source>
        <translation>keine gefunden</translation>
    </message>
    <message>
        <source>Tables</source>
        <translation>Tabellen</translation>
    </message>
    <message>
        <source>%1 (the directory is truncated)</source>
        <translation>%1 (das Verzeichnis ist abgeschnitten)</translation>
    </message>
    <message numerus="yes">
        <source>… and %Ln more character(s)</source>
        <translation>
            <numerusform>… und %Ln weiteres Zeichen</numerusform>
            <numerusform>… und %Ln weitere Zeichen</numerusform>
        </translation>
    </message>
    <message>
        <source>Names (name)</source>
        <translation>Namen (name)</translation>
    </message>
    <message>
        <source>%1 records; the first %2 shown</source>
        <translation>%1 Einträge; die ersten %2 gezeigt</translation>
    </message>
    <message>
        <source>ID %1 %2 [%3]</source>
        <translation>ID %1 %2 [%3]</translation>
    </message>
    <message>
        <source>Header (head)</source>
        <translation>Kopf (head)</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Font revision</source>
        <translation>Schriftrevision</translation>
    </message>
    <message>
        <source>Units per em</source>
        <translation>Einheiten pro Geviert</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Bounding box</source>
        <translation>Begrenzungsrahmen</translation>
    </message>
    <message>
        <source>x %1 to %2, y %3 to %4</source>
        <translation>x %1 bis %2, y %3 bis %4</translation>
    </message>
    <message>
        <source>Glyphs (maxp)</source>
        <translation>Glyphen (maxp)</translation>
    </message>
    <message>
        <source>Number of glyphs</source>
        <translation>Anzahl der Glyphen</translation>
    </message>
    <message>
        <source>Horizontal header (hhea)</source>
        <translation>Horizontaler Kopf (hhea)</translation>
    </message>
    <message>
        <source>Ascender</source>
        <translation>Oberlänge</translation>
    </message>
    <message>
        <source>Descender</source>
        <translation>Unterlänge</translation>
    </message>
    <message>
        <source>Line gap</source>
        <translation>Durchschuss</translation>
    </message>
    <message>
        <source>OS/2 and Windows metrics (OS/2)</source>
        <translation>OS/2- und Windows-Maße (OS/2)</translation>
    </message>
    <message>
        <source>Typographic ascender</source>
        <translation>Typogr. Oberlänge</translation>
    </message>
    <message>
        <source>Typographic descender</source>
        <translation>Typogr. Unterlänge</translation>
    </message>
    <message>
        <source>Typographic line gap</source>
        <translation>Typogr. Durchschuss</translation>
    </message>
    <message>
        <source>Windows ascent</source>
        <translation>Windows-Oberlänge</translation>
    </message>
    <message>
        <source>Windows descent</source>
        <translation>Windows-Unterlänge</translation>
    </message>
    <message>
        <source>Weight class</source>
        <translation>Stärkeklasse</translation>
    </message>
    <message>
        <source>Width class</source>
        <translation>Breitenklasse</translation>
    </message>
    <message>
        <source>Vendor ID</source>
        <translation>Hersteller-ID</translation>
    </message>
    <message>
        <source>PANOSE</source>
        <translation>PANOSE</translation>
    </message>
    <message>
        <source>Embedding (fsType)</source>
        <translation>Einbettung (fsType)</translation>
    </message>
    <message>
        <source>PostScript (post)</source>
        <translation>PostScript (post)</translation>
    </message>
    <message>
        <source>Italic angle</source>
        <translation>Kursivwinkel</translation>
    </message>
    <message>
        <source>Fixed pitch</source>
        <translation>Dicktengleich</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>Character coverage (cmap)</source>
        <translation>Zeichenabdeckung (cmap)</translation>
    </message>
    <message>
        <source>No Unicode subtable in a format this program reads.</source>
        <translation>Keine Unicode-Untertabelle in einem Format, das dieses Programm liest.</translation>
    </message>
    <message>
        <source>Subtable read</source>
        <translation>Gelesene Untertabelle</translation>
    </message>
    <message>
        <source>%1, %2, format %3</source>
        <translation>%1, %2, Format %3</translation>
    </message>
    <message>
        <source>Characters mapped</source>
        <translation>Zugeordnete Zeichen</translation>
    </message>
    <message>
        <source>  %1: %2 of %3</source>
        <translation>  %1: %2 von %3</translation>
    </message>
    <message>
        <source>Sample text</source>
        <translation>Mustertext</translation>
    </message>
    <message>
        <source>every character is in the font</source>
        <translation>jedes Zeichen ist in der Schrift</translation>
    </message>
    <message numerus="yes">
        <source>the font lacks %Ln character(s):</source>
        <translation>
            <numerusform>der Schrift fehlt %Ln Zeichen:</numerusform>
            <numerusform>der Schrift fehlen %Ln Zeichen:</numerusform>
        </translation>
    </message>
    <message>
        <source>Table directory</source>
        <translation>Tabellenverzeichnis</translation>
    </message>
    <message>
        <source>%1 tables; the first %2 shown</source>
        <translation>%1 Tabellen; die ersten %2 gezeigt</translation>
    </message>
    <message>
        <source>tag   offset      length      checksum</source>
        <translation>Tag   Position    Länge       Prüfsumme</translation>
    </message>
    <message>
        <source>holds</source>
        <translation>stimmt</translation>
    </message>
    <message>
        <source>does not match</source>
        <translation>stimmt nicht</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Vollständiger Name</translation>
    </message>
    <message>
        <source>Other full name</source>
        <translation>Weiterer vollständiger Name</translation>
    </message>
    <message>
        <source>%1 [%2]</source>
        <translation>%1 [%2]</translation>
    </message>
</context>
<context>
    <name>FontInfoWords</name>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Optical size</source>
        <translation>Optische Größe</translation>
    </message>
    <message>
        <source>Slant</source>
        <translation>Neigung</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>fvar axis %1</source>
        <translation>fvar-Achse %1</translation>
    </message>
    <message>
        <source>fvar instance %1</source>
        <translation>fvar-Instanz %1</translation>
    </message>
    <message>
        <source>PostScript name of fvar instance %1</source>
        <translation>PostScript-Name der fvar-Instanz %1</translation>
    </message>
    <message>
        <source>STAT axis %1</source>
        <translation>STAT-Achse %1</translation>
    </message>
    <message>
        <source>STAT value</source>
        <translation>STAT-Wert</translation>
    </message>
    <message>
        <source>STAT value of %1</source>
        <translation>STAT-Wert von %1</translation>
    </message>
    <message>
        <source>STAT value of several axes</source>
        <translation>STAT-Wert mehrerer Achsen</translation>
    </message>
    <message>
        <source>STAT name of the style with every value elided</source>
        <translation>STAT-Name des Stils, wenn jeder Wert entfällt</translation>
    </message>
    <message>
        <source>CPAL palette %1</source>
        <translation>CPAL-Palette %1</translation>
    </message>
    <message>
        <source>CPAL palette entry %1</source>
        <translation>CPAL-Paletteneintrag %1</translation>
    </message>
    <message>
        <source>(not defined)</source>
        <translation>(nicht definiert)</translation>
    </message>
    <message numerus="yes">
        <source>%n more</source>
        <translation>
            <numerusform>%n weitere</numerusform>
            <numerusform>%n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>layout feature %1</source>
        <translation>Layoutfunktion %1</translation>
    </message>
    <message>
        <source>tooltip of layout feature %1</source>
        <translation>Kurzinfo der Layoutfunktion %1</translation>
    </message>
    <message>
        <source>sample text of layout feature %1</source>
        <translation>Mustertext der Layoutfunktion %1</translation>
    </message>
    <message>
        <source>parameter %1 of layout feature %2</source>
        <translation>Parameter %1 der Layoutfunktion %2</translation>
    </message>
</context>
<context>
    <name>InstalledStateWords</name>
    <message>
        <source>Installed from another face of this very file: %1.</source>
        <translation>Aus einem anderen Schnitt genau dieser Datei installiert: %1.</translation>
    </message>
    <message>
        <source>Installed from another face of an identical copy of this file: %1.</source>
        <translation>Aus einem anderen Schnitt einer identischen Kopie dieser Datei installiert: %1.</translation>
    </message>
    <message>
        <source>Installed from this very file (%1).</source>
        <translation>Aus genau dieser Datei installiert (%1).</translation>
    </message>
    <message>
        <source>Installed from an identical copy of this file: %1.</source>
        <translation>Aus einer identischen Kopie dieser Datei installiert: %1.</translation>
    </message>
    <message>
        <source>Installed from another file: %1 (another version, or a file that only claims the name).</source>
        <translation>Aus einer anderen Datei installiert: %1 (eine andere Version oder eine Datei, die den Namen nur für sich beansprucht).</translation>
    </message>
    <message>
        <source>No installed font has the full name “%1”.</source>
        <translation>Keine installierte Schrift hat den vollständigen Namen „%1“.</translation>
    </message>
    <message>
        <source>“%1” is installed.</source>
        <translation>„%1“ ist installiert.</translation>
    </message>
    <message>
        <source>The file that provides it is not known.</source>
        <translation>Die Datei, die sie bereitstellt, ist nicht bekannt.</translation>
    </message>
    <message>
        <source>The sample shows the selected file.</source>
        <translation>Die Schriftprobe zeigt die ausgewählte Datei.</translation>
    </message>
    <message>
        <source>a copy in %1</source>
        <translation>eine Kopie in %1</translation>
    </message>
    <message>
        <source>another face in %1</source>
        <translation>ein anderer Schnitt in %1</translation>
    </message>
    <message>
        <source>another file in %1</source>
        <translation>eine andere Datei in %1</translation>
    </message>
    <message>
        <source>installed for every user in %1; only an administrator can remove it</source>
        <translation>für alle Benutzer in %1 installiert; nur ein Administrator kann sie entfernen</translation>
    </message>
    <message>
        <source>This font is turned off: it stays installed, but fontconfig, and every program that asks it, leaves it out until it is turned back on.</source>
        <translation>Diese Schrift ist ausgeschaltet: Sie bleibt installiert, aber fontconfig und jedes Programm, das es fragt, lassen sie aus, bis sie wieder eingeschaltet wird.</translation>
    </message>
    <message>
        <source>turned off</source>
        <translation>ausgeschaltet</translation>
    </message>
</context>
<context>
    <name>GroupFileWords</name>
    <message>
        <source>%1 has no text &quot;%2&quot;</source>
        <translation>%1 hat keinen Text „%2“</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation>sie ist größer als %1 MiB</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>its lock file %1 cannot be opened: %2</source>
        <translation>ihre Sperrdatei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>its lock file %1 is not a regular file</source>
        <translation>ihre Sperrdatei %1 ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>its lock file %1 cannot be locked: %2</source>
        <translation>ihre Sperrdatei %1 kann nicht gesperrt werden: %2</translation>
    </message>
    <message>
        <source>another program has held its lock file %1 for %2 seconds</source>
        <translation>ein anderes Programm hält ihre Sperrdatei %1 seit %2 Sekunden</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1 is not an object</source>
        <translation>%1 ist kein Objekt</translation>
    </message>
    <message>
        <source>%1 has a path that is not absolute</source>
        <translation>%1 hat einen Pfad, der nicht absolut ist</translation>
    </message>
    <message>
        <source>%1 has a &quot;sha256&quot; that is not 64 lower-case hex digits</source>
        <translation>%1 hat einen „sha256“, der nicht aus 64 kleingeschriebenen Hexadezimalziffern besteht</translation>
    </message>
    <message>
        <source>%1 has an empty name</source>
        <translation>%1 hat einen leeren Namen</translation>
    </message>
    <message>
        <source>%1 has no list &quot;members&quot;</source>
        <translation>%1 hat keine Liste „members“</translation>
    </message>
    <message>
        <source>member %1 of %2</source>
        <translation>Mitglied %1 von %2</translation>
    </message>
    <message>
        <source>%1 holds the same file twice</source>
        <translation>%1 enthält dieselbe Datei zweimal</translation>
    </message>
    <message>
        <source>it is not valid JSON (%1 at byte %2)</source>
        <translation>sie ist kein gültiges JSON (%1 bei Byte %2)</translation>
    </message>
    <message>
        <source>it is not a font groups file</source>
        <translation>sie ist keine Datei von Schriftgruppen</translation>
    </message>
    <message>
        <source>it is of version %1, which this program does not read</source>
        <translation>sie hat die Version %1, die dieses Programm nicht liest</translation>
    </message>
    <message>
        <source>group %1</source>
        <translation>Gruppe %1</translation>
    </message>
    <message>
        <source>two groups are named &quot;%1&quot;</source>
        <translation>zwei Gruppen heißen „%1“</translation>
    </message>
    <message>
        <source>the name %1 is not valid UTF-8</source>
        <translation>der Name %1 ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>the file that is there could not be used or moved aside, and is not written over</source>
        <translation>die vorhandene Datei konnte weder verwendet noch beiseitegelegt werden und wird nicht überschrieben</translation>
    </message>
    <message>
        <source>the groups would be larger than %1 MiB, the most a groups file may hold</source>
        <translation>die Gruppen wären größer als %1 MiB, das Höchste, was eine Gruppendatei enthalten darf</translation>
    </message>
</context>
<context>
    <name>InstallWords</name>
    <message>
        <source>“%1” was installed meanwhile, by another program. Nothing was done; the window shows it as installed now.</source>
        <translation>„%1“ wurde inzwischen von einem anderen Programm installiert. Es wurde nichts getan; das Fenster zeigt die Schrift jetzt als installiert.</translation>
    </message>
    <message>
        <source>“%1” is no longer installed: another program removed it. Nothing was done; the window shows it as not installed now.</source>
        <translation>„%1“ ist nicht mehr installiert: Ein anderes Programm hat die Schrift entfernt. Es wurde nichts getan; das Fenster zeigt sie jetzt als nicht installiert.</translation>
    </message>
    <message>
        <source>%1 was not installed: %2. Nothing was changed.</source>
        <translation>%1 wurde nicht installiert: %2. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>it does not load as a font</source>
        <translation>sie lässt sich nicht als Schrift laden</translation>
    </message>
    <message>
        <source>“%1” is already installed: %2 is the same file. Nothing was copied.</source>
        <translation>„%1“ ist bereits installiert: %2 ist dieselbe Datei. Es wurde nichts kopiert.</translation>
    </message>
    <message>
        <source>“%1” is installed: %2 was copied to %3.</source>
        <translation>„%1“ ist installiert: %2 wurde nach %3 kopiert.</translation>
    </message>
    <message>
        <source>Fontconfig does not list it under that name yet.</source>
        <translation>Fontconfig führt sie noch nicht unter diesem Namen.</translation>
    </message>
    <message>
        <source>Other installed files also provide “%1”: %2.</source>
        <translation>Auch andere installierte Dateien stellen „%1“ bereit: %2.</translation>
    </message>
    <message>
        <source>Programs that are already running may need a restart to see it.</source>
        <translation>Bereits laufende Programme müssen eventuell neu gestartet werden, um sie zu sehen.</translation>
    </message>
    <message>
        <source>“%1” is installed for the whole system, at %2. It belongs to the system and is not removed here.</source>
        <translation>„%1“ ist für das ganze System installiert, unter %2. Sie gehört zum System und wird hier nicht entfernt.</translation>
    </message>
    <message>
        <source>Remove “%1” from your fonts? This deletes %2.</source>
        <translation>„%1“ aus Ihren Schriften entfernen? Dabei wird %2 gelöscht.</translation>
    </message>
    <message>
        <source>A font collection is deleted with every face it holds.</source>
        <translation>Eine Schriftsammlung wird mit allen Schnitten gelöscht, die sie enthält.</translation>
    </message>
    <message>
        <source>%1 was not removed: %2.</source>
        <translation>%1 wurde nicht entfernt: %2.</translation>
    </message>
    <message>
        <source>it is not in your font folder</source>
        <translation>sie liegt nicht in Ihrem Schriftenordner</translation>
    </message>
    <message>
        <source>“%1” was removed: %2 deleted.</source>
        <translation>„%1“ wurde entfernt: %2 gelöscht.</translation>
    </message>
    <message>
        <source>“%1” is still installed: %2 provides it.</source>
        <translation>„%1“ ist weiterhin installiert: %2 stellt die Schrift bereit.</translation>
    </message>
    <message>
        <source>Programs that are already running may need a restart.</source>
        <translation>Bereits laufende Programme müssen eventuell neu gestartet werden.</translation>
    </message>
</context>
<context>
    <name>SampleLineWords</name>
    <message>
        <source>None of %1 is in this font; its own sample text:</source>
        <translation>Keines von %1 ist in dieser Schrift; ihr eigener Mustertext:</translation>
    </message>
    <message>
        <source>None of %1 is in this font; its emoji:</source>
        <translation>Keines von %1 ist in dieser Schrift; ihre Emoji:</translation>
    </message>
    <message>
        <source>None of %1 is in this font; its own script, %2:</source>
        <translation>Keines von %1 ist in dieser Schrift; ihr eigenes Schriftsystem, %2:</translation>
    </message>
    <message>
        <source>None of %1 is in this font; its own characters:</source>
        <translation>Keines von %1 ist in dieser Schrift; ihre eigenen Zeichen:</translation>
    </message>
</context>
<context>
    <name>SheetRowWords</name>
    <message>
        <source>reading…</source>
        <translation>wird gelesen …</translation>
    </message>
    <message>
        <source>not a font: %1</source>
        <translation>keine Schrift: %1</translation>
    </message>
</context>
<context>
    <name>SpecimenPdf</name>
    <message>
        <source>Drawn as pictures: the font&apos;s embedding bits forbid embedding it.</source>
        <translation>Als Bilder gezeichnet: Die Einbettungsbits der Schrift verbieten, sie einzubetten.</translation>
    </message>
    <message>
        <source>Drawn as pictures: its glyphs are bitmaps or colour layers, which a PDF font cannot hold.</source>
        <translation>Als Bilder gezeichnet: Ihre Glyphen sind Bitmaps oder Farbebenen, die eine PDF-Schrift nicht aufnehmen kann.</translation>
    </message>
    <message>
        <source>Drawn as pictures: the font has no outlines.</source>
        <translation>Als Bilder gezeichnet: Die Schrift hat keine Konturen.</translation>
    </message>
    <message>
        <source>Drawn as pictures: another font of the same name is in use, so this one could not be embedded.</source>
        <translation>Als Bilder gezeichnet: Eine andere Schrift gleichen Namens ist in Gebrauch, daher konnte diese nicht eingebettet werden.</translation>
    </message>
    <message numerus="yes">
        <source>%n more face(s) chosen, left out of the specimen.</source>
        <translation>
            <numerusform>%n weiterer gewählter Schriftschnitt, in der Schriftprobe ausgelassen.</numerusform>
            <numerusform>%n weitere gewählte Schriftschnitte, in der Schriftprobe ausgelassen.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 pt</source>
        <translation>%1 pt</translation>
    </message>
    <message>
        <source>%1 pt: %2</source>
        <translation>%1 pt: %2</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Datei: %1</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <translation>Lizenz: %1</translation>
    </message>
    <message>
        <source>The PDF could not be made.</source>
        <translation>Das PDF konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Font specimen</source>
        <translation>Schriftprobe</translation>
    </message>
    <message>
        <source>Drawn as pictures: the chosen layout features and axis values cannot be applied to an embedded font.</source>
        <translation>Als Bilder gezeichnet: Die gewählten Layoutfunktionen und Achsenwerte lassen sich auf eine eingebettete Schrift nicht anwenden.</translation>
    </message>
    <message>
        <source>Drawn with: %1</source>
        <translation>Gezeichnet mit: %1</translation>
    </message>
    <message>
        <source>%1 on</source>
        <translation>%1 ein</translation>
    </message>
    <message>
        <source>%1 off</source>
        <translation>%1 aus</translation>
    </message>
    <message>
        <source>%1 = %2</source>
        <translation>%1 = %2</translation>
    </message>
    <message>
        <source>The pages could not be drawn: the printer or file did not accept them.</source>
        <translation>Die Seiten konnten nicht gezeichnet werden: Der Drucker oder die Datei hat sie nicht angenommen.</translation>
    </message>
    <message>
        <source>Nothing could be drawn on the pages: the printer or file could not be opened.</source>
        <translation>Auf die Seiten konnte nichts gezeichnet werden: Der Drucker oder die Datei ließ sich nicht öffnen.</translation>
    </message>
</context>
<context>
    <name>StartPath</name>
    <message>
        <source>its folder does not list it as a font file</source>
        <translation>ihr Ordner führt sie nicht als Schriftdatei</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2.</source>
        <translation>%1 kann nicht geöffnet werden: %2.</translation>
    </message>
</context>
<context>
    <name>TYPEDESKMAIN</name>
    <message>
        <source>Typeglass</source>
        <translation>Typeglass</translation>
    </message>
    <message>
        <source>Font list:</source>
        <translation>Schriften:</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installiert</translation>
    </message>
    <message>
        <source>Sample Text:</source>
        <translation>Mustertext:</translation>
    </message>
    <message>
        <source>Font Name:</source>
        <translation>Schriftname:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Info...</source>
        <translation>&amp;Info …</translation>
    </message>
    <message>
        <source>&amp;Keep</source>
        <translation>&amp;Behalten</translation>
    </message>
    <message>
        <source>&amp;Install</source>
        <translation>&amp;Installieren</translation>
    </message>
</context>
<context>
    <name>UnicodeNames</name>
    <message>
        <source>en</source>
        <comment>The code of this translation&apos;s language (de, fr, pt_BR), for ICU&apos;s names of scripts</comment>
        <translation>de</translation>
    </message>
</context>
<context>
    <name>dialog_1</name>
    <message>
        <source>About Typeglass</source>
        <translation>Über Typeglass</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>typeglass::CharacterGrid</name>
    <message>
        <source>Outside every block</source>
        <translation>Außerhalb aller Blöcke</translation>
    </message>
    <message numerus="yes">
        <source>%1  %2–%3  (%Ln character(s))</source>
        <translation>
            <numerusform>%1  %2–%3  (%Ln Zeichen)</numerusform>
            <numerusform>%1  %2–%3  (%Ln Zeichen)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>typeglass::CharactersPage</name>
    <message>
        <source>Cop&amp;y Character</source>
        <translation>Zeichen ko&amp;pieren</translation>
    </message>
    <message>
        <source>Outside every block</source>
        <translation>Außerhalb aller Blöcke</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message numerus="yes">
        <source>%Ln character(s) mapped. Choose one to see what it is; double-click or Enter copies it.</source>
        <translation>
            <numerusform>%Ln Zeichen zugeordnet. Wählen Sie eines, um zu sehen, was es ist; Doppelklick oder Eingabetaste kopiert es.</numerusform>
            <numerusform>%Ln Zeichen zugeordnet. Wählen Sie eines, um zu sehen, was es ist; Doppelklick oder Eingabetaste kopiert es.</numerusform>
        </translation>
    </message>
    <message>
        <source>Every character of the sample text is in the font.</source>
        <translation>Jedes Zeichen des Mustertexts ist in der Schrift.</translation>
    </message>
    <message numerus="yes">
        <source>The font lacks %n character(s) of the sample text: %1</source>
        <translation>
            <numerusform>Der Schrift fehlt %n Zeichen des Mustertexts: %1</numerusform>
            <numerusform>Der Schrift fehlen %n Zeichen des Mustertexts: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Glyph %1, advance %2 units</source>
        <translation>Glyphe %1, Vorschub %2 Einheiten</translation>
    </message>
    <message numerus="yes">
        <source>%1, and %n more</source>
        <translation>
            <numerusform>%1 und %n weiteres</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Find a character by its name, its code point (U+0416) or itself (Ctrl+F)</source>
        <translation>Ein Zeichen nach seinem Namen, seinem Codepunkt (U+0416) oder ihm selbst suchen (Strg+F)</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Wird gesucht …</translation>
    </message>
    <message numerus="yes">
        <source>%Ln character(s) of the font found for “%1”. Escape goes back to the blocks.</source>
        <translation>
            <numerusform>%Ln Zeichen der Schrift für „%1“ gefunden. Esc führt zurück zu den Blöcken.</numerusform>
            <numerusform>%Ln Zeichen der Schrift für „%1“ gefunden. Esc führt zurück zu den Blöcken.</numerusform>
        </translation>
    </message>
    <message>
        <source>No character of the font has a name with the words “%1”.</source>
        <translation>Kein Zeichen der Schrift hat einen Namen mit den Wörtern „%1“.</translation>
    </message>
    <message>
        <source>The font has none of the characters asked for: %1.</source>
        <translation>Die Schrift hat keines der gesuchten Zeichen: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln character(s) of the font found for “%1”; %2. Escape goes back to the blocks.</source>
        <translation>
            <numerusform>%Ln Zeichen der Schrift für „%1“ gefunden; %2. Esc führt zurück zu den Blöcken.</numerusform>
            <numerusform>%Ln Zeichen der Schrift für „%1“ gefunden; %2. Esc führt zurück zu den Blöcken.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the font lacks %n character(s): %1</source>
        <translation>
            <numerusform>der Schrift fehlt %n Zeichen: %1</numerusform>
            <numerusform>der Schrift fehlen %n Zeichen: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
</context>
<context>
    <name>typeglass::DetailsPage</name>
    <message>
        <source>Names</source>
        <translation>Namen</translation>
    </message>
    <message>
        <source>Header and metrics</source>
        <translation>Kopf und Maße</translation>
    </message>
    <message>
        <source>Table directory</source>
        <translation>Tabellenverzeichnis</translation>
    </message>
</context>
<context>
    <name>typeglass::DifferencePage</name>
    <message>
        <source>Reading both files…</source>
        <translation>Beide Dateien werden gelesen…</translation>
    </message>
    <message>
        <source>%1 cannot be compared: %2</source>
        <translation>%1 kann nicht verglichen werden: %2</translation>
    </message>
    <message>
        <source>The two faces agree in everything compared.</source>
        <translation>Die beiden Schnitte stimmen in allem Verglichenen überein.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln difference(s):</source>
        <translation>
            <numerusform>%Ln Unterschied:</numerusform>
            <numerusform>%Ln Unterschiede:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln character(s) only in this face</source>
        <translation>
            <numerusform>%Ln Zeichen nur in diesem Schnitt</numerusform>
            <numerusform>%Ln Zeichen nur in diesem Schnitt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>typeglass::DrawingChoices</name>
    <message>
        <source>Find a feature</source>
        <translation>Layoutfunktion suchen</translation>
    </message>
    <message>
        <source>No face here varies.</source>
        <translation>Keiner dieser Schnitte ist variabel.</translation>
    </message>
    <message>
        <source>Draw with the features:</source>
        <translation>Mit den Layoutfunktionen zeichnen:</translation>
    </message>
    <message>
        <source>Draw at the axis values:</source>
        <translation>Bei den Achsenwerten zeichnen:</translation>
    </message>
    <message numerus="yes">
        <source>%n more feature(s) not listed</source>
        <translation>
            <numerusform>%n weitere Layoutfunktion nicht aufgeführt</numerusform>
            <numerusform>%n weitere Layoutfunktionen nicht aufgeführt</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 on</source>
        <translation>%1 an</translation>
    </message>
    <message>
        <source>%1 off</source>
        <translation>%1 aus</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 bei %2</translation>
    </message>
</context>
<context>
    <name>typeglass::FontInfoDialog</name>
    <message>
        <source>Font Information</source>
        <translation>Schriftinformationen</translation>
    </message>
    <message>
        <source>&amp;Overview</source>
        <translation>Ü&amp;bersicht</translation>
    </message>
    <message>
        <source>&amp;Specimen</source>
        <translation>&amp;Schriftprobe</translation>
    </message>
    <message>
        <source>C&amp;haracters</source>
        <translation>&amp;Zeichen</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>&amp;Copy All</source>
        <translation>Alles &amp;kopieren</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>%1 wird gelesen …</translation>
    </message>
    <message>
        <source>Font Information: %1</source>
        <translation>Schriftinformationen: %1</translation>
    </message>
    <message>
        <source>Face %1 of %2</source>
        <translation>Schnitt %1 von %2</translation>
    </message>
    <message>
        <source>%1, face %2 of %3</source>
        <translation>%1, Schnitt %2 von %3</translation>
    </message>
    <message>
        <source>The file holds %1 faces; the first %2 are offered here.</source>
        <translation>Die Datei enthält %1 Schnitte; die ersten %2 werden hier angeboten.</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Turn &amp;Off</source>
        <translation>&amp;Ausschalten</translation>
    </message>
    <message>
        <source>Turn &amp;On</source>
        <translation>&amp;Einschalten</translation>
    </message>
</context>
<context>
    <name>typeglass::FontSheet</name>
    <message>
        <source>Full name, family, style, designer, foundry or file</source>
        <translation>Vollständiger Name, Familie, Stil, Gestalter, Schriftgießerei oder Datei</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Vollständiger Name</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>Familie</translation>
    </message>
    <message>
        <source>Any state</source>
        <translation>Jeder Zustand</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installiert</translation>
    </message>
    <message>
        <source>Not installed</source>
        <translation>Nicht installiert</translation>
    </message>
    <message>
        <source>Not a font</source>
        <translation>Keine Schrift</translation>
    </message>
    <message>
        <source>Any format</source>
        <translation>Jedes Format</translation>
    </message>
    <message>
        <source>TrueType outlines</source>
        <translation>TrueType-Konturen</translation>
    </message>
    <message>
        <source>PostScript outlines</source>
        <translation>PostScript-Konturen</translation>
    </message>
    <message>
        <source>Collection</source>
        <translation>Sammlung</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variabel</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Any script</source>
        <translation>Jedes Schriftsystem</translation>
    </message>
    <message>
        <source>Has every character of the sample</source>
        <translation>Enthält jedes Zeichen des Mustertexts</translation>
    </message>
    <message>
        <source>Duplicates</source>
        <translation>Doppelte</translation>
    </message>
    <message>
        <source>Faces whose file holds the same bytes as another file, or that claim the full name of another file&apos;s face</source>
        <translation>Schnitte, deren Datei dieselben Bytes wie eine andere Datei enthält oder die den vollständigen Namen eines Schnitts einer anderen Datei tragen</translation>
    </message>
    <message>
        <source>&amp;Compare</source>
        <translation>&amp;Vergleichen</translation>
    </message>
    <message>
        <source>&amp;Back to All Fonts</source>
        <translation>&amp;Zurück zu allen Schriften</translation>
    </message>
    <message>
        <source>I&amp;nfo...</source>
        <translation>I&amp;nfo …</translation>
    </message>
    <message>
        <source>&amp;Install or Uninstall</source>
        <translation>&amp;Installieren oder deinstallieren</translation>
    </message>
    <message>
        <source>Add to &amp;Group...</source>
        <translation>Zur &amp;Gruppe hinzufügen …</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>&amp;Sort by:</source>
        <translation>So&amp;rtieren nach:</translation>
    </message>
    <message>
        <source>Sample &amp;text:</source>
        <translation>Muster&amp;text:</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>Grö&amp;ße:</translation>
    </message>
    <message>
        <source>Fonts in %1</source>
        <translation>Schriften in %1</translation>
    </message>
    <message>
        <source>not installed</source>
        <translation>nicht installiert</translation>
    </message>
    <message>
        <source>checking…</source>
        <translation>wird geprüft…</translation>
    </message>
    <message>
        <source>installed</source>
        <translation>installiert</translation>
    </message>
    <message>
        <source>%1 — reading %2 of %3…</source>
        <translation>%1 – %2 von %3 werden gelesen …</translation>
    </message>
    <message>
        <source>%1 — finding duplicates…</source>
        <translation>%1 – Doppelte werden gesucht …</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln font(s)</source>
        <translation>
            <numerusform>%1 von %Ln Schrift</numerusform>
            <numerusform>%1 von %Ln Schriften</numerusform>
        </translation>
    </message>
    <message>
        <source>This folder</source>
        <translation>Dieser Ordner</translation>
    </message>
    <message>
        <source>This folder and every folder below it</source>
        <translation>Dieser Ordner und alle Ordner darunter</translation>
    </message>
    <message>
        <source>Every installed font</source>
        <translation>Alle installierten Schriften</translation>
    </message>
    <message>
        <source>Sho&amp;w:</source>
        <translation>&amp;Woher:</translation>
    </message>
    <message>
        <source>Installed fonts</source>
        <translation>Installierte Schriften</translation>
    </message>
    <message>
        <source>Fonts in %1 and below</source>
        <translation>Schriften in %1 und darunter</translation>
    </message>
    <message>
        <source>Only the first %1 faces are shown: a sheet holds no more.</source>
        <translation>Nur die ersten %1 Schriftschnitte werden gezeigt: mehr fasst eine Übersicht nicht.</translation>
    </message>
    <message>
        <source>Finding the fonts…</source>
        <translation>Schriften werden gesucht…</translation>
    </message>
    <message>
        <source>Any language</source>
        <translation>Jede Sprache</translation>
    </message>
    <message>
        <source>&amp;Use Its Letters</source>
        <translation>Ihre &amp;Buchstaben verwenden</translation>
    </message>
    <message>
        <source>Makes the chosen language's letters the sample text</source>
        <translation>Macht die Buchstaben der gewählten Sprache zum Mustertext</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Reading languages…</source>
        <translation>Sprachen werden gelesen…</translation>
    </message>
    <message numerus="yes">
        <source>Comparing %n font(s)</source>
        <translation>
            <numerusform>%n Schrift im Vergleich</numerusform>
            <numerusform>%n Schriften im Vergleich</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Install</source>
        <translation>&amp;Installieren</translation>
    </message>
    <message>
        <source>&amp;Uninstall</source>
        <translation>&amp;Deinstallieren</translation>
    </message>
    <message>
        <source>E&amp;xport Specimen…</source>
        <translation>Schriftprobe e&amp;xportieren …</translation>
    </message>
    <message>
        <source>Saves the chosen rows as a PDF specimen</source>
        <translation>Speichert die gewählten Zeilen als PDF-Schriftprobe</translation>
    </message>
    <message>
        <source>&amp;Lines</source>
        <translation>Zei&amp;len</translation>
    </message>
    <message>
        <source>What &amp;Differs</source>
        <translation>Was sich &amp;unterscheidet</translation>
    </message>
    <message>
        <source>Turned off</source>
        <translation>Ausgeschaltet</translation>
    </message>
    <message>
        <source>&amp;Turn Off or On</source>
        <translation>&amp;Aus- oder einschalten</translation>
    </message>
    <message>
        <source>&amp;Print Specimen…</source>
        <translation>Schriftprobe dru&amp;cken …</translation>
    </message>
    <message>
        <source>Prints the chosen rows as a specimen (%1)</source>
        <translation>Druckt die gewählten Zeilen als Schriftprobe (%1)</translation>
    </message>
    <message>
        <source>Any feature</source>
        <translation>Jede Funktion</translation>
    </message>
    <message>
        <source>Only faces that offer this OpenType layout feature</source>
        <translation>Nur Schnitte, die diese OpenType-Layoutfunktion bieten</translation>
    </message>
    <message>
        <source>Any axis</source>
        <translation>Jede Achse</translation>
    </message>
    <message>
        <source>Only variable faces with this axis</source>
        <translation>Nur variable Schnitte mit dieser Achse</translation>
    </message>
    <message>
        <source>Features and &amp;Axes…</source>
        <translation>Funktionen und &amp;Achsen …</translation>
    </message>
    <message>
        <source>Draws the rows with layout features on and at chosen axis values</source>
        <translation>Zeichnet die Zeilen mit eingeschalteten Layoutfunktionen und bei gewählten Achsenwerten</translation>
    </message>
    <message>
        <source>Features and &amp;Axes (%1)…</source>
        <translation>Funktionen und &amp;Achsen (%1) …</translation>
    </message>
    <message>
        <source>The rows are drawn with:
%1</source>
        <translation>Die Zeilen werden gezeichnet mit:
%1</translation>
    </message>
</context>
<context>
    <name>typeglass::GroupsDialog</name>
    <message>
        <source>Present</source>
        <translation>Vorhanden</translation>
    </message>
    <message>
        <source>Missing</source>
        <translation>Fehlt</translation>
    </message>
    <message>
        <source>Replaced by another file</source>
        <translation>Durch eine andere Datei ersetzt</translation>
    </message>
    <message>
        <source>Cannot be read</source>
        <translation>Nicht lesbar</translation>
    </message>
    <message>
        <source>Font Groups</source>
        <translation>Schriftgruppen</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Vollständiger Name</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu …</translation>
    </message>
    <message>
        <source>&amp;Rename...</source>
        <translation>&amp;Umbenennen …</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Add Selected Font</source>
        <translation>Ausgewählte Schrift &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Show in Main Window</source>
        <translation>Im Hauptfenster &amp;zeigen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Groups:</source>
        <translation>Gruppen:</translation>
    </message>
    <message>
        <source>Fonts in the group:</source>
        <translation>Schriften in der Gruppe:</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>Neue Gruppe</translation>
    </message>
    <message>
        <source>Name of the new group:</source>
        <translation>Name der neuen Gruppe:</translation>
    </message>
    <message>
        <source>Rename Group</source>
        <translation>Gruppe umbenennen</translation>
    </message>
    <message>
        <source>New name of the group:</source>
        <translation>Neuer Name der Gruppe:</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Gruppe löschen</translation>
    </message>
    <message numerus="yes">
        <source>Delete the group “%1” with its %n font(s)? The font files stay where they are.</source>
        <translation>
            <numerusform>Die Gruppe „%1“ mit ihrer %n Schrift löschen? Die Schriftdateien bleiben, wo sie sind.</numerusform>
            <numerusform>Die Gruppe „%1“ mit ihren %n Schriften löschen? Die Schriftdateien bleiben, wo sie sind.</numerusform>
        </translation>
    </message>
    <message>
        <source>No font is selected in the main window.</source>
        <translation>Im Hauptfenster ist keine Schrift ausgewählt.</translation>
    </message>
    <message>
        <source>%1 was not added to the group: %2.</source>
        <translation>%1 wurde nicht zur Gruppe hinzugefügt: %2.</translation>
    </message>
    <message>
        <source>%1 is missing: no file has that name any more.</source>
        <translation>%1 fehlt: Keine Datei hat mehr diesen Namen.</translation>
    </message>
    <message>
        <source>%1 is not among the fonts listed in its folder.</source>
        <translation>%1 ist nicht unter den Schriften, die ihr Ordner aufführt.</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Wird geprüft…</translation>
    </message>
</context>
<context>
    <name>typeglass::KeepWindow</name>
    <message>
        <source>%1 — %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Save as PNG...</source>
        <translation>Als PNG &amp;speichern …</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Save Sample as PNG</source>
        <translation>Schriftprobe als PNG speichern</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>The picture could not be saved as %1: %2.</source>
        <translation>Das Bild konnte nicht als %1 gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>sample</source>
        <translation>Schriftprobe</translation>
    </message>
</context>
<context>
    <name>typeglass::SheetDelegate</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Nothing to see: %1.</source>
        <translation>Nichts zu sehen: %1.</translation>
    </message>
    <message>
        <source>Not drawn: %1.</source>
        <translation>Nicht gezeichnet: %1.</translation>
    </message>
    <message>
        <source>Drawing…</source>
        <translation>Wird gezeichnet …</translation>
    </message>
    <message>
        <source>variable</source>
        <translation>variabel</translation>
    </message>
    <message>
        <source>colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>collection</source>
        <translation>Sammlung</translation>
    </message>
    <message>
        <source>duplicate</source>
        <translation>doppelt</translation>
    </message>
</context>
<context>
    <name>typeglass::SheetModel</name>
    <message>
        <source>Its file holds the same bytes as %1.</source>
        <translation>Ihre Datei enthält dieselben Bytes wie %1.</translation>
    </message>
    <message>
        <source>%1 claims the same full name.</source>
        <translation>%1 trägt denselben vollständigen Namen.</translation>
    </message>
</context>
<context>
    <name>typeglass::SpecimenExport</name>
    <message>
        <source>The specimen took too long to make.</source>
        <translation>Das Erstellen der Schriftprobe hat zu lange gedauert.</translation>
    </message>
    <message>
        <source>Export Specimen</source>
        <translation>Schriftprobe exportieren</translation>
    </message>
    <message>
        <source>specimen.pdf</source>
        <translation>schriftprobe.pdf</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <source>The specimen could not be saved.</source>
        <translation>Die Schriftprobe konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The specimen took too long to print.</source>
        <translation>Das Drucken der Schriftprobe hat zu lange gedauert.</translation>
    </message>
    <message>
        <source>Print Specimen</source>
        <translation>Schriftprobe drucken</translation>
    </message>
    <message>
        <source>The printer reported an error.</source>
        <translation>Der Drucker hat einen Fehler gemeldet.</translation>
    </message>
    <message>
        <source>The specimen could not be printed.</source>
        <translation>Die Schriftprobe konnte nicht gedruckt werden.</translation>
    </message>
</context>
<context>
    <name>typeglass::SpecimenPage</name>
    <message>
        <source>The sizes to show, in pixels per em, separated by spaces</source>
        <translation>Die zu zeigenden Größen in Pixeln pro Geviert, durch Leerzeichen getrennt</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Text:</translation>
    </message>
    <message>
        <source>Si&amp;zes:</source>
        <translation>&amp;Größen:</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Stil:</translation>
    </message>
    <message>
        <source>&amp;Layout features:</source>
        <translation>&amp;Layoutfunktionen:</translation>
    </message>
    <message>
        <source>Drawing…</source>
        <translation>Wird gezeichnet …</translation>
    </message>
    <message numerus="yes">
        <source>The font has %n more layout feature(s), not listed.</source>
        <translation>
            <numerusform>Die Schrift hat %n weitere Layoutfunktion, die nicht aufgeführt ist.</numerusform>
            <numerusform>Die Schrift hat %n weitere Layoutfunktionen, die nicht aufgeführt sind.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The font has %n more variation axis(es), not listed.</source>
        <translation>
            <numerusform>Die Schrift hat %n weitere Variationsachse, die nicht aufgeführt ist.</numerusform>
            <numerusform>Die Schrift hat %n weitere Variationsachsen, die nicht aufgeführt sind.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The font has %n more named style(s), not listed.</source>
        <translation>
            <numerusform>Die Schrift hat %n weiteren benannten Stil, der nicht aufgeführt ist.</numerusform>
            <numerusform>Die Schrift hat %n weitere benannte Stile, die nicht aufgeführt sind.</numerusform>
        </translation>
    </message>
    <message>
        <source>Characters of the block the font has most of</source>
        <translation>Zeichen des Blocks, von dem die Schrift die meisten hat</translation>
    </message>
    <message>
        <source>Letters of the script the font has most of: %1</source>
        <translation>Buchstaben des Schriftsystems, von dem die Schrift die meisten hat: %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 to %2, default %3</source>
        <translation>%1 bis %2, Standard %3</translation>
    </message>
    <message>
        <source>%1 (%2):</source>
        <translation>%1 (%2):</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>(unnamed)</source>
        <translation>(unbenannt)</translation>
    </message>
    <message>
        <source>&amp;Wrap long lines</source>
        <translation>Lange Zeilen &amp;umbrechen</translation>
    </message>
    <message>
        <source>Break a text wider than the view into lines; otherwise it is one line to scroll along</source>
        <translation>Einen Text, der breiter als die Ansicht ist, in Zeilen umbrechen; sonst bleibt er eine einzige Zeile zum Rollen</translation>
    </message>
    <message>
        <source>The sample text the font suggests</source>
        <translation>Der Mustertext, den die Schrift vorschlägt</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>&amp;Export PDF…</source>
        <translation>PDF &amp;exportieren …</translation>
    </message>
    <message>
        <source>Saves these lines, in the face itself, as a PDF specimen</source>
        <translation>Speichert diese Zeilen, in der Schrift selbst, als PDF-Schriftprobe</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>D&amp;rucken …</translation>
    </message>
    <message>
        <source>Prints these lines, in the face itself (%1)</source>
        <translation>Druckt diese Zeilen in der Schrift selbst (%1)</translation>
    </message>
</context>
<context>
    <name>typeglass::TAboutDialog</name>
    <message>
        <source>Typeglass</source>
        <translation>Typeglass</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>typeglass::TFontWindow</name>
    <message>
        <source>The collection %1 holds %2 faces; only the first %3 are listed.</source>
        <translation>Die Sammlung %1 enthält %2 Schnitte; nur die ersten %3 sind aufgeführt.</translation>
    </message>
    <message numerus="yes">
        <source>%n more collection(s) in the folder hold more than %1 faces; only the first %1 of each are listed.</source>
        <translation>
            <numerusform>%n weitere Sammlung im Ordner enthält mehr als %1 Schnitte; nur die ersten %1 sind aufgeführt.</numerusform>
            <numerusform>%n weitere Sammlungen im Ordner enthalten mehr als %1 Schnitte; von jeder sind nur die ersten %1 aufgeführt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Font &amp;Groups...</source>
        <translation>Schrift&amp;gruppen …</translation>
    </message>
    <message>
        <source>The folder %1 holds more than %2 fonts; only the first %2 are listed.</source>
        <translation>Der Ordner %1 enthält mehr als %2 Schriften; nur die ersten %2 sind aufgeführt.</translation>
    </message>
    <message>
        <source>Drawing %1…</source>
        <translation>%1 wird gezeichnet …</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>&amp;Uninstall</source>
        <translation>&amp;Deinstallieren</translation>
    </message>
    <message>
        <source>&amp;Install</source>
        <translation>&amp;Installieren</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be opened: %2.</source>
        <translation>Der Ordner %1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>There is no sample of %1 to keep: %2.</source>
        <translation>Von %1 gibt es keine Schriftprobe zum Behalten: %2.</translation>
    </message>
    <message>
        <source>Go to the &amp;Font List</source>
        <translation>Zur &amp;Schriftenliste</translation>
    </message>
    <message>
        <source>Go to the &amp;Directory List</source>
        <translation>Zur &amp;Ordnerliste</translation>
    </message>
    <message>
        <source>Cannot be uninstalled here: %1.</source>
        <translation>Kann hier nicht deinstalliert werden: %1.</translation>
    </message>
    <message>
        <source>&amp;Find and Compare Fonts...</source>
        <translation>Schriften suchen und &amp;vergleichen …</translation>
    </message>
    <message>
        <source>Right-click for Font Groups (%1) and Find and Compare Fonts (%2): every font of the folder on one sheet.</source>
        <translation>Rechtsklick für Schriftgruppen (%1) und Schriften suchen und vergleichen (%2): alle Schriften des Ordners auf einem Blatt.</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>%1 wird gelesen …</translation>
    </message>
    <message numerus="yes">
        <source>No font files in %1 itself; more than %n in its subfolders: %2 shows them all.</source>
        <translation>
            <numerusform>Keine Schriftdateien in %1 selbst; mehr als %n in seinen Unterordnern: %2 zeigt sie alle.</numerusform>
            <numerusform>Keine Schriftdateien in %1 selbst; mehr als %n in seinen Unterordnern: %2 zeigt sie alle.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No font files in %1 itself; %n in its subfolders: %2 shows them all.</source>
        <translation>
            <numerusform>Keine Schriftdateien in %1 selbst; %n in seinen Unterordnern: %2 zeigt sie.</numerusform>
            <numerusform>Keine Schriftdateien in %1 selbst; %n in seinen Unterordnern: %2 zeigt sie alle.</numerusform>
        </translation>
    </message>
    <message>
        <source>Turn &amp;Off</source>
        <translation>&amp;Ausschalten</translation>
    </message>
    <message>
        <source>Turn &amp;On</source>
        <translation>&amp;Einschalten</translation>
    </message>
    <message>
        <source>This font is installed but turned off; Turn On makes it seen again.</source>
        <translation>Diese Schrift ist installiert, aber ausgeschaltet; Einschalten macht sie wieder sichtbar.</translation>
    </message>
    <message>
        <source>%1 cannot be turned on: %2.</source>
        <translation>%1 kann nicht eingeschaltet werden: %2.</translation>
    </message>
    <message>
        <source>%1 cannot be turned off: %2.</source>
        <translation>%1 kann nicht ausgeschaltet werden: %2.</translation>
    </message>
    <message>
        <source>checking…</source>
        <translation>wird geprüft…</translation>
    </message>
</context>
<context>
    <name>typeglass::WaterfallView</name>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
</context>
</TS>
