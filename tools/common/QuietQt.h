#pragma once
// Qt's start-up notes that tell a tool's user nothing.
namespace lm::tools {

// Drops Qt's "XDG_RUNTIME_DIR not set" warning (Qt then uses a private folder of its own);
// every other message goes to the handler that was installed before.
void DropRuntimeFolderWarning();

} // namespace lm::tools
