#pragma once
// Qt's own texts (file dialog, standard buttons, colour and font dialogs) in Swedish, the
// system's language.
namespace lm::ui {

// Installs, once per application, Qt's Swedish catalogue (qt_sv.qm in Qt's translations
// folder; left out quietly when it is not installed) and, before it, our own texts for the
// standard buttons that catalogue lacks. Does nothing before a QCoreApplication exists.
void InstallQtTranslations();

// Whether Qt's Swedish catalogue was found and installed.
bool QtCatalogueInstalled();

} // namespace lm::ui
