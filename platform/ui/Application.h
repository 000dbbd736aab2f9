#pragma once
// The process's Qt application as the system sees it: its title, its active form, guarded
// message processing.
#include "platform/text/AnsiString.h"

#include <optional>

class QApplication;
class QIcon;
class QWidget;

namespace lm::ui {

// The running QApplication; creates one (a GuardedApplication, EventBarrier.h; argv
// {"lmPlugin_vEza"}) when none exists, with the offscreen platform when no display is
// available. Null when the process runs a plain QCoreApplication, which cannot show widgets.
// A host's own QApplication is used as it is (its events pass no barrier; said once on
// standard error).
QApplication* EnsureApplication();
// Whether windows reach a person: the running QApplication's platform is not a headless one
// (offscreen, minimal, vnc), or, before an application exists, $QT_QPA_PLATFORM, $DISPLAY or
// $WAYLAND_DISPLAY name a display. A window that waits for a user must not run without one.
bool DisplayAvailable();
// Deletes the application EnsureApplication created (at library unload); others are left alone.
void ReleaseApplication();

// The application's title: by default the host executable's file name without extension.
AnsiString ApplicationTitle();
void SetApplicationTitle(const AnsiString& title);

// The active form (QApplication::activeWindow), or the override when one is set.
QWidget* ActiveForm();
// nullopt removes the override; a null pointer means "no active form".
void SetActiveFormOverride(std::optional<QWidget*> form);

// Runs pending events except user input; does nothing when called from inside itself or
// when no application exists.
void ProcessMessages();

// The icon of the application's windows; kept until an application exists.
void SetApplicationIcon(const QIcon& icon);

} // namespace lm::ui
