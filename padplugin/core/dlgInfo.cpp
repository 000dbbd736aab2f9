/*
 * Shows the plug-in's own file and its runtime files in a window, and lets the user register or
 * unregister the runtime. All displayed data comes from the name=value list of GetVersionInfo,
 * which ShowSdkInfo splits into the labels and one table row per file. Both buttons lead to
 * RunRegistration, which processes all files, reports the outcome and then fills the window again.
 * The constructor only builds the controls, so ShowSdkInfo has to be called before the window has
 * any content.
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
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace lm::pad {
namespace {

// The parent widget owns the label and deletes it, so the returned pointer is only for later text
// changes.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, int x, int y, int w) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(name);
    label->setGeometry(x, y, w, 16);
    return label;
}

} // namespace

TdlgInfo::TdlgInfo(QWidget* owner) : QDialog(owner) {
    setObjectName("dlgInfo");
    setWindowTitle("Plugin-vEza information");
    setFixedSize(784, 282);

    MakeLabel(this, "Label1", "File", 8, 8, 150);
    MakeLabel(this, "Label2", "Version", 168, 8, 80);
    MakeLabel(this, "Label3", "Date", 256, 8, 130);
    MakeLabel(this, "Label4", "Location", 392, 8, 380);
    laFile = MakeLabel(this, "laFile", "", 8, 26, 150);
    laVersion = MakeLabel(this, "laVersion", "", 168, 26, 80);
    laDate = MakeLabel(this, "laDate", "", 256, 26, 130);
    laLocation = MakeLabel(this, "laLocation", "", 392, 26, 380);

    gbSdkFiles = new QGroupBox("SKD-files", this);
    gbSdkFiles->setObjectName("gbSdkFiles");
    gbSdkFiles->setGeometry(8, 48, 768, 186);
    // Positions in here are relative to the group box, not the window; the same holds for the two
    // buttons beside the table.
    lvVEzaFiles = new QTreeWidget(gbSdkFiles);
    lvVEzaFiles->setObjectName("lvVEzaFiles");
    lvVEzaFiles->setGeometry(8, 20, 668, 158);
    lvVEzaFiles->setRootIsDecorated(false);
    lvVEzaFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvVEzaFiles->setHeaderLabels({"File", "Version", "Date", "Registrerad", "Location"});
    // One width per header label in the same order; a new column needs an entry here and a higher
    // loop limit.
    const int widths[] = {100, 80, 115, 70, 350};
    for (int i = 0; i < 5; ++i)
        lvVEzaFiles->setColumnWidth(i, widths[i]);
    btRegister = new QPushButton("Register", gbSdkFiles);
    btRegister->setObjectName("btRegister");
    btRegister->setGeometry(684, 20, 76, 25);
    btUnRegister = new QPushButton("Unregister", gbSdkFiles);
    btUnRegister->setObjectName("btUnRegister");
    btUnRegister->setGeometry(684, 52, 76, 25);

    auto* bottom = new QFrame(this);
    bottom->setObjectName("paBottom");
    bottom->setGeometry(0, 241, 784, 41);
    btOK = new QPushButton("OK", bottom);
    btOK->setObjectName("btOK");
    btOK->setGeometry(354, 8, 75, 25);
    btOK->setDefault(true);

    connect(btRegister, &QPushButton::clicked, this, [this] { btRegisterClick(); });
    connect(btUnRegister, &QPushButton::clicked, this, [this] { btUnRegisterClick(); });
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TdlgInfo::ShowSdkInfo() {
    const AnsiString info = GetVersionInfo();
    // The method runs again after each registration, so the old rows must go or the files would be
    // listed twice.
    lvVEzaFiles->clear();
    laFile->setText(AnsiToQString(GetNameValue("Name", info)));
    laVersion->setText(AnsiToQString(GetNameValue("Version", info)));
    laDate->setText(AnsiToQString(GetNameValue("Date", info)));
    laLocation->setText(AnsiToQString(ExpandUNCPath(GetNameValue("Location", info))));
    // Redist separates its names with commas, while CountTabItems and GetTabField work on TAB.
    const AnsiString files = ReplaceChar(',', TAB, GetNameValue("Redist", info));
    for (int i = 0, n = CountTabItems(files); i < n; ++i) {
        const AnsiString f = GetTabField(i, files);
        const AnsiString registered = GetNameValue(f + ":Registered", info);
        // Anything other than 1 or -1 is shown as "No".
        const char* shown = registered == "1" ? "Yes" : registered == "-1" ? "Not needed" : "No";
        // Constructing the item with the tree as parent adds the row and gives the tree ownership,
        // so clear() deletes it.
        auto* row = new QTreeWidgetItem(lvVEzaFiles);
        row->setText(0, AnsiToQString(f));
        row->setText(1, AnsiToQString(GetNameValue(f + ":Version", info)));
        row->setText(2, AnsiToQString(GetNameValue(f + ":Date", info)));
        row->setText(3, QString::fromLatin1(shown));
        row->setText(4, AnsiToQString(GetNameValue(f + ":Location", info)));
    }
}

// Registers or unregisters all runtime files under a status message, then turns the report into
// one line per file for the user.
void TdlgInfo::RunRegistration(bool doRegister) {
    ShowDispStatus(doRegister ? "Registering SKD-files..." : "Unregistering SKD-files...", false);
    AnsiString report;
    // The report is filled file by file through the reference, so after an exception the items
    // gathered so far are still shown. Swallowing it also ensures that the status message is taken
    // down.
    try {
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
        // The item "vzUtil.dll=-1" becomes "vzUtil.dll registration not needed" when registering;
        // a value other than 1 or -1 reads as failed.
        const AnsiString line = name + (value == "1" ? ok : value == "-1" ? notNeeded : failed);
        lines = AppendItem(line, lines, "\r\n");
    }
    ShowInfo(lines);
    // Reads everything afresh, because the registration state and the server locations may have
    // changed.
    ShowSdkInfo();
}

void TdlgInfo::btRegisterClick() {
    RunRegistration(true);
}

void TdlgInfo::btUnRegisterClick() {
    RunRegistration(false);
}

// Does nothing when EnsureApplication fails, since no widget can be created without an application
// object.
void ShowInfoDialog() {
    if (!ui::EnsureApplication())
        return;
    TdlgInfo dialog(nullptr);
    try {
        dialog.ShowSdkInfo();
    } catch (...) {
        // The window shows what was filled.
    }
    // The dialog lives on the stack, which works because the modal call returns only after the
    // window is closed.
    ui::Ui().ExecModal(dialog);
}

} // namespace lm::pad
