/*
 * Runs the settings window modally on the shared settings text and commits the result only on OK.
 * A cancelled dialog or a failed EnsureApplication returns false with the shared text and the
 * caller's string unchanged.
 */
#include "padplugin/core/PadSettingsDialogEntry.h"

#include "padplugin/core/PadSettings.h"
#include "padplugin/core/dlgvEzaSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiService.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace lm::pad {

bool RunPadSettingsDialog(AnsiString& settings) {
    if (!ui::EnsureApplication())
        return false;
    TdlgvEzaSettings dialog(nullptr);
    dialog.FillFromSettings(PadSettingsText());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The size has to be settled before centring, because alignedRect computes the position
        // from it.
        dialog.adjustSize();
        dialog.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, dialog.size(),
                                               screen->availableGeometry()));
    }
    if (ui::Ui().ExecModal(dialog) != QDialog::Accepted)
        return false;
    PadSettingsText() = dialog.SettingsText();
    settings = PadSettingsText();
    if (!SettingsFromHost())
        SavePadSettings();
    return true;
}

} // namespace lm::pad
