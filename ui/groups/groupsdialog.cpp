#include "ui/groups/groupsdialog.h"

#include "ui/common/ownedwindow.h"
#include "texts/shownpath.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace typeglass {

namespace {

// The path of the member a line of the member list shows.
constexpr int MemberRole = Qt::UserRole;
enum MemberColumn { NameColumn, StateColumn, FileColumn };
constexpr int WindowGap = 8;

QString StateText(MemberState state)
{
    switch (state) {
    case MemberState::Present:
        return GroupsDialog::tr("Present");
    case MemberState::Missing:
        return GroupsDialog::tr("Missing");
    case MemberState::Replaced:
        return GroupsDialog::tr("Replaced by another file");
    case MemberState::Unreadable:
        return GroupsDialog::tr("Cannot be read");
    }
    return {};
}

QPushButton *Button(const QString &text, const char *name, QWidget &parent)
{
    auto *button = new QPushButton(text, &parent);
    button->setObjectName(name);
    // Enter chooses the font in the member list; it must not press a button
    // as well.
    button->setAutoDefault(false);
    return button;
}

} // namespace

GroupsDialog::GroupsDialog(GroupStore &store, QWidget &parent)
    : QDialog(&parent), m_groups(store)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Font Groups"));

    m_groupList = new QListWidget(this);
    m_groupList->setObjectName("groupList");
    m_memberList = new QTreeWidget(this);
    m_memberList->setObjectName("memberList");
    m_memberList->setRootIsDecorated(false);
    m_memberList->setAllColumnsShowFocus(true);
    m_memberList->setHeaderLabels({tr("Full name"), tr("State"), tr("File")});
    m_memberList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    m_create = Button(tr("&New..."), "newGroup", *this);
    m_rename = Button(tr("&Rename..."), "renameGroup", *this);
    m_delete = Button(tr("&Delete"), "deleteGroup", *this);
    m_add = Button(tr("&Add Selected Font"), "addFont", *this);
    m_remove = Button(tr("Re&move"), "removeFont", *this);
    m_show = Button(tr("&Show in Main Window"), "showFont", *this);
    QPushButton *close = Button(tr("Close"), "close", *this);

    connect(m_create, &QPushButton::clicked, this, &GroupsDialog::NewGroup);
    connect(m_rename, &QPushButton::clicked, this, &GroupsDialog::RenameGroup);
    connect(m_delete, &QPushButton::clicked, this, &GroupsDialog::DeleteGroup);
    connect(m_add, &QPushButton::clicked, this, &GroupsDialog::AddSelectedFont);
    connect(m_remove, &QPushButton::clicked, this, &GroupsDialog::RemoveFont);
    connect(m_show, &QPushButton::clicked, this, &GroupsDialog::ShowFont);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_groupList, &QListWidget::currentRowChanged, this, [this] { FillMemberList({}); });
    connect(m_memberList, &QTreeWidget::currentItemChanged, this, &GroupsDialog::EnableButtons);
    connect(m_memberList, &QTreeWidget::itemActivated, this, &GroupsDialog::ShowFont);

    Arrange(*m_create, *close);
    resize(760, 360);
    CloseWithParent(*this);
    PlaceBesideParent();
    EnableButtons();
}

// The group list with its buttons on the left, the member list with its
// buttons on the right, Close below.
void GroupsDialog::Arrange(QPushButton &create, QPushButton &close)
{
    auto *groupButtons = new QHBoxLayout;
    groupButtons->addWidget(&create);
    groupButtons->addWidget(m_rename);
    groupButtons->addWidget(m_delete);
    auto *groupColumn = new QVBoxLayout;
    groupColumn->addWidget(new QLabel(tr("Groups:"), this));
    groupColumn->addWidget(m_groupList);
    groupColumn->addLayout(groupButtons);

    auto *memberButtons = new QHBoxLayout;
    memberButtons->addWidget(m_add);
    memberButtons->addWidget(m_remove);
    memberButtons->addWidget(m_show);
    memberButtons->addStretch();
    auto *memberColumn = new QVBoxLayout;
    memberColumn->addWidget(new QLabel(tr("Fonts in the group:"), this));
    memberColumn->addWidget(m_memberList);
    memberColumn->addLayout(memberButtons);

    auto *columns = new QHBoxLayout;
    columns->addLayout(groupColumn, 1);
    columns->addLayout(memberColumn, 3);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(&close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(bottom);
}

// Below its parent, the main window, or right of it where the screen ends
// too soon: never over it, whose list a chosen font is shown in.
void GroupsDialog::PlaceBesideParent()
{
    const QWidget &owner = *parentWidget();
    const QRect main = owner.frameGeometry();
    QPoint at = main.bottomLeft() + QPoint(0, WindowGap);
    const QScreen *screen = owner.screen();
    if (screen && at.y() + frameGeometry().height() > screen->availableGeometry().bottom())
        at = main.topRight() + QPoint(WindowGap, 0);
    move(at);
}

void GroupsDialog::Reload()
{
    OnTheFile(m_groups.Reload(), CurrentGroup());
}

// The groups file is read or changed on a worker; the lists are filled
// again, `group` and its member `member` chosen, once it is done, and what
// went wrong said. The commands that change the file wait meanwhile.
void GroupsDialog::OnTheFile(FontGroups::Work work, std::string group, std::string member)
{
    ++m_onTheFile;
    EnableButtons();
    // What the work did is shown even when its worker was given up meanwhile
    // (a long wait for the lock): it is done, and the window waits for it.
    // The application object outlives every worker the program waits for.
    OnGroupsFile([work = std::move(work), dialog = QPointer(this), group = std::move(group), member = std::move(member)] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [outcome = work(), dialog, group, member]() mutable {
                if (dialog)
                    dialog->ShowOutcome(std::move(outcome), group, member);
            },
            Qt::QueuedConnection);
    });
}

void GroupsDialog::ShowOutcome(GroupsOutcome outcome, const std::string &group, const std::string &member)
{
    --m_onTheFile;
    const Status done = m_groups.Take(std::move(outcome));
    // A change not made leaves the group chosen as it is.
    FillGroupList(done.Ok() ? group : CurrentGroup(), member);
    ReportUnlessDone(done);
}

void GroupsDialog::NewGroup()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, tr("New Group"), tr("Name of the new group:"), QLineEdit::Normal, {}, &ok);
    if (!ok)
        return;
    OnTheFile(m_groups.Create(name), name.trimmed().toStdString());
}

void GroupsDialog::RenameGroup()
{
    const std::string group = CurrentGroup();
    bool ok = false;
    const QString name = QInputDialog::getText(this, tr("Rename Group"), tr("New name of the group:"), QLineEdit::Normal,
                                               QString::fromStdString(group), &ok);
    if (!ok)
        return;
    OnTheFile(m_groups.Rename(group, name), name.trimmed().toStdString());
}

void GroupsDialog::DeleteGroup()
{
    const std::string group = CurrentGroup();
    const FontGroup *found = m_groups.Find(group);
    const int count = found ? int(found->members.size()) : 0;
    const auto answer = QMessageBox::question(this, tr("Delete Group"),
                                              tr("Delete the group “%1” with its %n font(s)? The font files stay where they are.", nullptr, count)
                                                  .arg(QString::fromStdString(group)),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    OnTheFile(m_groups.Delete(group), group);
}

void GroupsDialog::SetSelectedFont(SelectedFont font)
{
    m_selected = std::move(font);
}

// The file is read on a worker; the group is changed once it is read.
void GroupsDialog::AddSelectedFont()
{
    const std::string group = CurrentGroup();
    const std::string path = m_selected.path;
    if (path.empty()) {
        Report(tr("No font is selected in the main window."));
        return;
    }
    if (!m_selected.loadError.isEmpty()) {
        Report(tr("%1 was not added to the group: %2.").arg(ShownPath(path), m_selected.loadError));
        return;
    }
    m_adding.Run<MemberReading>([path](const LatestWork::Cancelled &) { return ReadMember(path); },
                                [this, group, path](MemberReading read) { OnTheFile(m_groups.Add(group, read), group, path); });
    EnableButtons();
}

void GroupsDialog::RemoveFont()
{
    const std::string group = CurrentGroup();
    const GroupMember *member = CurrentMember();
    if (!member)
        return;
    OnTheFile(m_groups.Remove(group, member->path), group);
}

// Whether the file is still there is found on a worker before the main
// window is asked to show it.
void GroupsDialog::ShowFont()
{
    const GroupMember *member = CurrentMember();
    if (!member)
        return;
    m_choosing.Run<MemberState>([chosen = *member](const LatestWork::Cancelled &) { return StateOf(chosen); },
                                [this, path = member->path](MemberState state) {
                                    // The list shows its files as they are now before the
                                    // main window answers.
                                    FillMemberList({});
                                    if (state == MemberState::Missing)
                                        Report(tr("%1 is missing: no file has that name any more.").arg(ShownPath(path)));
                                    else
                                        emit ShowFileAsked(path);
                                });
}

void GroupsDialog::FileNotListed(const std::string &path)
{
    Report(tr("%1 is not among the fonts listed in its folder.").arg(ShownPath(path)));
}

void GroupsDialog::Report(const QString &message)
{
    QMessageBox::warning(this, windowTitle(), message);
}

void GroupsDialog::ReportUnlessDone(const Status &result)
{
    if (!result.Ok())
        Report(QString::fromStdString(result.Error()));
}

void GroupsDialog::FillGroupList(const std::string &group, const std::string &member)
{
    const QSignalBlocker blocker(m_groupList);
    m_groupList->clear();
    int select = 0;
    for (const FontGroup &each : m_groups.Groups()) {
        if (each.name == group)
            select = m_groupList->count();
        m_groupList->addItem(QString::fromStdString(each.name));
    }
    m_groupList->setCurrentRow(m_groupList->count() > 0 ? select : -1);
    FillMemberList(member);
}

// The lines show their files' states once a worker has checked them;
// until then each says it is being checked.
void GroupsDialog::FillMemberList(const std::string &member)
{
    const GroupMember *current = CurrentMember();
    const std::string keep = !member.empty() ? member : current ? current->path : std::string();
    m_memberList->clear();
    std::vector<GroupMember> listed;
    if (const FontGroup *group = m_groups.Find(CurrentGroup())) {
        listed = group->members;
        for (const GroupMember &each : group->members) {
            auto *line = new QTreeWidgetItem(m_memberList);
            line->setText(NameColumn, QString::fromStdString(each.fullName));
            line->setText(StateColumn, tr("Checking…"));
            line->setText(FileColumn, ShownPath(each.path));
            line->setToolTip(FileColumn, ShownPath(each.path));
            line->setData(NameColumn, MemberRole, QByteArray::fromStdString(each.path));
            if (each.path == keep)
                m_memberList->setCurrentItem(line);
        }
    }
    if (!m_memberList->currentItem() && m_memberList->topLevelItemCount() > 0)
        m_memberList->setCurrentItem(m_memberList->topLevelItem(0));
    EnableButtons();
    CheckMembers(std::move(listed));
}

void GroupsDialog::CheckMembers(std::vector<GroupMember> members)
{
    m_checking.Run<std::vector<MemberState>>(
        [members = std::move(members)](const LatestWork::Cancelled &cancelled) {
            std::vector<MemberState> states;
            for (const GroupMember &member : members) {
                if (cancelled())
                    break;
                states.push_back(StateOf(member));
            }
            return states;
        },
        [this](std::vector<MemberState> states) { ShowStates(states); });
}

// The states of the lines listed, in their order: each list refill checks
// again, and only the newest check's states arrive.
void GroupsDialog::ShowStates(const std::vector<MemberState> &states)
{
    for (int row = 0; row < m_memberList->topLevelItemCount() && std::size_t(row) < states.size(); ++row) {
        QTreeWidgetItem *line = m_memberList->topLevelItem(row);
        const MemberState state = states[std::size_t(row)];
        line->setText(StateColumn, StateText(state));
        // Greyed: of a font whose file is gone or unreadable there is nothing to see.
        if (state == MemberState::Missing || state == MemberState::Unreadable)
            for (int column : {NameColumn, StateColumn, FileColumn})
                line->setForeground(column, palette().brush(QPalette::Disabled, QPalette::Text));
    }
}

void GroupsDialog::EnableButtons()
{
    const bool group = m_groupList->currentItem() != nullptr;
    const bool free = m_onTheFile == 0;
    m_create->setEnabled(free);
    m_rename->setEnabled(group && free);
    m_delete->setEnabled(group && free);
    m_add->setEnabled(group && free && !m_adding.Pending());
    m_remove->setEnabled(CurrentMember() != nullptr && free);
    m_show->setEnabled(CurrentMember() != nullptr);
}

std::string GroupsDialog::CurrentGroup() const
{
    const QListWidgetItem *line = m_groupList->currentItem();
    return line ? line->text().toStdString() : std::string();
}

const GroupMember *GroupsDialog::CurrentMember() const
{
    const FontGroup *group = m_groups.Find(CurrentGroup());
    const QTreeWidgetItem *line = m_memberList->currentItem();
    if (!group || !line)
        return nullptr;
    const std::string path = line->data(NameColumn, MemberRole).toByteArray().toStdString();
    for (const GroupMember &member : group->members)
        if (member.path == path)
            return &member;
    return nullptr;
}

} // namespace typeglass
