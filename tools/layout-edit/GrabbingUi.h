#pragma once
// The interactive ui service with one difference: the editing window is shown, and once it is
// drawn the window and its card are saved as PNG pictures and the window is closed as Cancel.
#include "platform/ui/QtUiService.h"

#include <QString>

namespace lm::tools {

class GrabbingUi : public ui::QtUiService {
public:
    // Writes Prefix + "-window.png" and Prefix + "-card.png".
    explicit GrabbingUi(QString prefix) : prefix_(std::move(prefix)) {}
    int ExecModal(QDialog& dialog) override;
    bool grabbed() const { return grabbed_; }

private:
    QString prefix_;
    bool grabbed_ = false;
};

} // namespace lm::tools
