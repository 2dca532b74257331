// The font groups window: making, renaming and deleting groups, adding the
// main window's selected font to a group and removing it, and a group's
// fonts with their full names, where they are and whether their files are
// still as they were added. Choosing a font asks the main window to show it.
#pragma once

#include "ui/groups/fontgroups.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QTreeWidget;

namespace typeglass {

class TFontWindow;

class GroupsDialog final : public QDialog {
    Q_OBJECT

public:
    // Modeless over `window`, and closed with it.
    GroupsDialog(GroupStore &store, TFontWindow &window);

    // Reads the groups again and checks their files; says what went wrong.
    void Reload();
    // The main window, asked to show `path`, lists no such file in its
    // folder: says so.
    void FileNotListed(const std::string &path);

signals:
    // The user chose the member file `path` to be shown in the main window.
    void ShowFileAsked(const std::string &path);

private:
    void NewGroup();
    void RenameGroup();
    void DeleteGroup();
    void AddSelectedFont();
    void RemoveFont();
    void ShowFont();

    void Arrange(QPushButton &create, QPushButton &close);
    void PlaceBesideMainWindow();
    void Report(const QString &message);
    // Says why `result` was not done; nothing when it was.
    void ReportUnlessDone(const Status &result);
    // Refills the group list from the groups and selects `group` (or the
    // first when there is no such group) and its member `member`.
    void FillGroupList(const std::string &group, const std::string &member = {});
    // Lists the current group's members, checking their files, and selects
    // `member`; with none given, the member that was selected.
    void FillMemberList(const std::string &member);
    void EnableButtons();
    std::string CurrentGroup() const;
    const GroupMember *CurrentMember() const;

    FontGroups m_groups;
    TFontWindow &m_window;
    QListWidget *m_groupList = nullptr;
    QTreeWidget *m_memberList = nullptr;
    QPushButton *m_rename = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_show = nullptr;
};

} // namespace typeglass
