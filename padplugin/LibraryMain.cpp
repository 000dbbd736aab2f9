// Load and unload of the plug-in library.
#include "padplugin/core/PadSettings.h"
#include "platform/ole/Com.h"
#include "platform/ui/Application.h"

#include <QFile>
#include <QIcon>

// The resources of this library; registered here since their own initialiser may run later.
static void InitLibraryResources() {
    Q_INIT_RESOURCE(plugin);
}

namespace {

struct LibraryLifetime {
    LibraryLifetime() {
        // Constructed first, so the settings text outlives this object's destructor.
        lm::pad::PadSettingsText();
        lm::ole::CoInitialize();
        InitLibraryResources();
        // The application takes the library's own icon when it carries one.
        if (QFile::exists(":/MainIcon"))
            lm::ui::SetApplicationIcon(QIcon(":/MainIcon"));
    }
    ~LibraryLifetime() { lm::pad::ClearPadSettingsAtUnload(); }
};

const LibraryLifetime library;

} // namespace
