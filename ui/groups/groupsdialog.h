// The font groups window: making, renaming and deleting groups, adding the
// selected font it is told of to a group and removing it, and a group's
// fonts with their full names, where they are and whether their files are
// still as they were added. Choosing a font asks for it to be shown.
#pragma once

#include "ui/groups/fontgroups.h"
#include "ui/common/latestwork.h"

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;
class QTreeWidget;

namespace typeglass {

// The font selected in the main window, as the groups window adds it.
struct SelectedFont {
    std::string path;  // empty when no font is selected
    QString loadError; // why it cannot be drawn, and so is not added; empty when it can
};

class GroupsDialog final : public QDialog {
    Q_OBJECT

public:
    // Modeless beside `parent`, never over it, and closed with it.
    GroupsDialog(GroupStore &store, QWidget &parent);

    // The font that Add Selected Font adds from now on.
    void SetSelectedFont(SelectedFont font);

    // Reads the groups again and checks their files, on workers; says what
    // went wrong.
    void Reload();
    // The main window, asked to show `path`, lists no such file in its
    // folder: says so.
    void FileNotListed(const std::string &path);
    // Whether the groups file is still being read or changed on a worker,
    // member files checked, or a font read to be added.
    bool Pending() const { return m_onTheFile > 0 || m_checking.Pending() || m_adding.Pending() || m_choosing.Pending(); }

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
    void OnTheFile(FontGroups::Work work, std::string group, std::string member = {});
    void ShowOutcome(GroupsOutcome outcome, const std::string &group, const std::string &member);
    void PlaceBesideParent();
    void Report(const QString &message);
    // Says why `result` was not done; nothing when it was.
    void ReportUnlessDone(const Status &result);
    // Refills the group list from the groups and selects `group` (or the
    // first when there is no such group) and its member `member`.
    void FillGroupList(const std::string &group, const std::string &member = {});
    // Lists the current group's members, checking their files, and selects
    // `member`; with none given, the member that was selected.
    void FillMemberList(const std::string &member);
    // Checks the listed members' files on a worker and shows their states.
    void CheckMembers(std::vector<GroupMember> members);
    void ShowStates(const std::vector<MemberState> &states);
    void EnableButtons();
    std::string CurrentGroup() const;
    const GroupMember *CurrentMember() const;

    FontGroups m_groups;
    SelectedFont m_selected;
    QListWidget *m_groupList = nullptr;
    QTreeWidget *m_memberList = nullptr;
    QPushButton *m_create = nullptr;
    QPushButton *m_rename = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_show = nullptr;
    // Reads the member files listed, the font to add, and the member chosen,
    // off the window's thread.
    LatestWork m_checking;
    LatestWork m_adding;
    LatestWork m_choosing;
    // The pieces of work on the groups file asked for and not yet shown.
    int m_onTheFile = 0;
};

} // namespace typeglass
