/*
 * Builds the information window in code and fills it from the single name=value text that
 * GetVersionInfo returns. ShowSdkInfo takes the runtime file names from its Redist item and looks
 * up the other items of each file under that name. The two buttons run RegisterAllSdkFiles, show
 * the outcome file by file in a message and then fill the window again, so the table follows the
 * change. ShowInfoDialog does the first fill and runs the window modally.
 */
#include "padplugin/core/dlgInfo.h"

#include "engine/common/DispStatus.h"
#include "engine/common/FileUtils.h"
#include "engine/common/MessageBoxes.h"
#include "engine/common/StringHelpers.h"
#include "engine/common/TabRecords.h"
#include "padplugin/core/SdkRegistration.h"
#include "padplugin/core/VersionInfo.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiService.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace lm::pad {
namespace {

// Sizes from the form are minimums; layouts let texts of other fonts and lengths show whole.
QLabel* MakeLabel(QGridLayout* grid, const char* name, const char* caption, int row, int column,
                  int width) {
    // The label starts without a parent; it passes to the dialog, which then owns and deletes it,
    // when the constructor adds the heading grid to the form layout.
    auto* label = new QLabel(QString::fromLatin1(caption));
    label->setObjectName(name);
    label->setMinimumWidth(width);
    grid->addWidget(label, row, column);
    return label;
}

QPushButton* MakeButton(const char* name, const char* caption, int width) {
    auto* button = new QPushButton(QString::fromLatin1(caption));
    button->setObjectName(name);
    button->setMinimumSize(width, 25);
    return button;
}

} // namespace

TdlgInfo::TdlgInfo(QWidget* owner) : QDialog(owner) {
    setObjectName("dlgInfo");
    setWindowTitle("Plugin-vEza information");

    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(8, 8, 8, 0);
    auto* heading = new QGridLayout;
    heading->setHorizontalSpacing(10);
    MakeLabel(heading, "Label1", "File", 0, 0, 150);
    MakeLabel(heading, "Label2", "Version", 0, 1, 80);
    MakeLabel(heading, "Label3", "Date", 0, 2, 130);
    MakeLabel(heading, "Label4", "Location", 0, 3, 380);
    laFile = MakeLabel(heading, "laFile", "", 1, 0, 150);
    laVersion = MakeLabel(heading, "laVersion", "", 1, 1, 80);
    laDate = MakeLabel(heading, "laDate", "", 1, 2, 130);
    laLocation = MakeLabel(heading, "laLocation", "", 1, 3, 380);
    heading->setColumnStretch(3, 1);
    form->addLayout(heading);

    gbSdkFiles = new QGroupBox("SKD-files", this);
    gbSdkFiles->setObjectName("gbSdkFiles");
    auto* files = new QHBoxLayout(gbSdkFiles);
    lvVEzaFiles = new QTreeWidget(gbSdkFiles);
    lvVEzaFiles->setObjectName("lvVEzaFiles");
    lvVEzaFiles->setMinimumSize(668, 158);
    lvVEzaFiles->setRootIsDecorated(false);
    lvVEzaFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvVEzaFiles->setHeaderLabels({"File", "Version", "Date", "Registrerad", "Location"});
    files->addWidget(lvVEzaFiles, 1);
    auto* buttons = new QVBoxLayout;
    btRegister = MakeButton("btRegister", "Register", 76);
    btUnRegister = MakeButton("btUnRegister", "Unregister", 76);
    buttons->addWidget(btRegister);
    buttons->addWidget(btUnRegister);
    buttons->addStretch(1);
    files->addLayout(buttons);
    form->addWidget(gbSdkFiles, 1);

    auto* bottom = new QFrame(this);
    bottom->setObjectName("paBottom");
    bottom->setMinimumHeight(41);
    auto* bottomRow = new QHBoxLayout(bottom);
    btOK = MakeButton("btOK", "OK", 75);
    btOK->setDefault(true);
    bottomRow->addStretch(1);
    bottomRow->addWidget(btOK);
    bottomRow->addStretch(1);
    form->addWidget(bottom);

    // The list is still empty, so this fits the columns to their headings; ShowSdkInfo repeats it
    // once there are rows.
    SizeColumns();
    setMinimumSize(784, 282);
    // 784 x 282 is the floor; larger fonts or longer texts raise the size hint, and the window
    // then opens at that size.
    resize(minimumSize().expandedTo(sizeHint()));

    connect(btRegister, &QPushButton::clicked, this, [this] { btRegisterClick(); });
    connect(btUnRegister, &QPushButton::clicked, this, [this] { btUnRegisterClick(); });
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
}

// The form's column widths, widened to what a heading or an entry needs.
void TdlgInfo::SizeColumns() {
    const int widths[] = {100, 80, 115, 70, 350};
    for (int i = 0; i < 5; ++i) {
        lvVEzaFiles->resizeColumnToContents(i);
        // With a form width of 100, a column that needs 140 pixels gets 140 and one that needs 60
        // keeps 100. Measuring first lets a column shrink back when long entries are gone.
        lvVEzaFiles->setColumnWidth(i, std::max(widths[i], lvVEzaFiles->columnWidth(i)));
    }
}

void TdlgInfo::ShowSdkInfo() {
    // Read before the list is cleared, so an exception here leaves the earlier rows standing.
    const AnsiString info = GetVersionInfo();
    lvVEzaFiles->clear();
    laFile->setText(AnsiToQString(GetNameValue("Name", info)));
    laVersion->setText(AnsiToQString(GetNameValue("Version", info)));
    laDate->setText(AnsiToQString(GetNameValue("Date", info)));
    laLocation->setText(AnsiToQString(ExpandUNCPath(GetNameValue("Location", info))));
    // Redist separates its file names with commas; as TABs they can be counted and picked by the
    // tab helpers.
    const AnsiString files = ReplaceChar(',', TAB, GetNameValue("Redist", info));
    for (int i = 0, n = CountTabItems(files); i < n; ++i) {
        const AnsiString f = GetTabField(i, files);
        const AnsiString registered = GetNameValue(f + ":Registered", info);
        // GetVersionInfo writes 1, 0 or -1, the last for a file without a program id such as
        // vzUtil.dll. A file that was not found has no such item, yet keeps its row and shows
        // "No".
        const char* shown = registered == "1" ? "Yes" : registered == "-1" ? "Not needed" : "No";
        auto* row = new QTreeWidgetItem(lvVEzaFiles);
        row->setText(0, AnsiToQString(f));
        row->setText(1, AnsiToQString(GetNameValue(f + ":Version", info)));
        row->setText(2, AnsiToQString(GetNameValue(f + ":Date", info)));
        row->setText(3, QString::fromLatin1(shown));
        row->setText(4, AnsiToQString(GetNameValue(f + ":Location", info)));
    }
    SizeColumns();
}

void TdlgInfo::RunRegistration(bool doRegister) {
    ShowDispStatus(doRegister ? "Registering SKD-files..." : "Unregistering SKD-files...", false);
    AnsiString report;
    try {
        // An exception ends the run but not this method: the status display still comes down, and
        // whatever the report holds by then is listed.
        RegisterAllSdkFiles(doRegister, report);
    } catch (...) {
    }
    HideDispStatus();
    const char* ok = doRegister ? " registered OK" : " unregistered OK";
    const char* notNeeded = doRegister ? " registration not needed" : " unregistration not needed";
    const char* failed = doRegister ? " registration failed" : " unregistration failed";
    AnsiString lines;
    for (int i = 0, n = CountTabItems(report); i < n; ++i) {
        const AnsiString name = GetNthName(i, report);
        const AnsiString value = GetNthValue(i, report);
        // The report item "vzUtil.dll=-1" becomes "vzUtil.dll registration not needed" after
        // Register; a value other than 1 or -1 reads as failed.
        const AnsiString line = name + (value == "1" ? ok : value == "-1" ? notNeeded : failed);
        lines = AppendItem(line, lines, "\r\n");
    }
    ShowInfo(lines);
    // Asks for the version list anew, so the Registrerad column shows what the registry says now,
    // not what the report claimed.
    ShowSdkInfo();
}

void TdlgInfo::btRegisterClick() {
    RunRegistration(true);
}

void TdlgInfo::btUnRegisterClick() {
    RunRegistration(false);
}

void ShowInfoDialog() {
    // Qt widgets need an application object before they are constructed; without one the call
    // returns quietly and no window appears.
    if (!ui::EnsureApplication())
        return;
    TdlgInfo dialog(nullptr);
    try {
        dialog.ShowSdkInfo();
    } catch (...) {
        // The window shows what was filled.
    }
    ui::Ui().ExecModal(dialog);
}

} // namespace lm::pad
