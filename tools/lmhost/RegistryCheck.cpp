#include "tools/lmhost/RegistryCheck.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryFileIo.h"
#include "platform/text/ShownText.h"

namespace lmhost {

bool ReportUnreadableRegistry(std::ostream& err) {
    const std::filesystem::path file = lm::reg::RegistryFile();
    try {
        lm::reg::LoadRegistry(file);
        return false;
    } catch (const lm::reg::RegistryError& e) {
        err << "lmhost: the registry file " << lm::ShownText(file.string())
            << " could not be read: " << lm::ShownText(std::string(e.what())) << "\n";
        return true;
    }
}

} // namespace lmhost
