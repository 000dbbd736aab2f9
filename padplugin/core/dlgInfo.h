#pragma once
// The information window: the plug-in's file and the runtime files with their registration,
// and buttons that register or unregister the runtime.
#include "platform/text/AnsiString.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace lm::pad {

class TdlgInfo : public QDialog {
public:
    explicit TdlgInfo(QWidget* owner);

    // Fills the labels and the list from the version list.
    void ShowSdkInfo();
    void btRegisterClick();
    void btUnRegisterClick();

    QLabel* laFile;
    QLabel* laVersion;
    QLabel* laDate;
    QLabel* laLocation;
    QGroupBox* gbSdkFiles;
    QTreeWidget* lvVEzaFiles;
    QPushButton* btRegister;
    QPushButton* btUnRegister;
    QPushButton* btOK;

private:
    void RunRegistration(bool doRegister);
    void SizeColumns();
};

// Shows the information window modally.
void ShowInfoDialog();

} // namespace lm::pad
