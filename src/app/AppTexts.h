#pragma once
#include <QString>

// The shared texts in the current language (LanguageString...), the keyword dictionary for config-file headings and the decimal separator.
// App inherits this class, so its members are called as App::get().Member(...).
class AppTexts
{
public:
    QString LanguageStringCancel() const;
    QString LanguageStringLeer() const;
    QString LanguageStringNone() const;
    QString LanguageStringFound() const;
    QString LanguageStringVersion() const;
    QString LanguageStringPathToZlibLibrary() const;
    QString LanguageStringFuelActual() const;
    QString LanguageStringPollRate() const;
    QString LanguageStringInterfaceSetup() const;
    QString LanguageStringIgnoreSensorEvents() const;
};
