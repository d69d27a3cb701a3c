/*
 * Tells whether a file kind can be uploaded by looking it up among App's identifiers.
 */
#include "app/App.h"

bool AppConnection::UploadingIsSupported(const QString &kind) const
{
    const App &a = App::get();
    // The whole identifier must match, letter case aside; a kind not listed here gives false.
    for (const QString *id :
         {&a.gMetaFileIDAdapter6021, &a.gMetaFileIDFahrstrassen, &a.gMetaFileIDGleisBild,
          &a.gMetaFileIDLokomotive, &a.gMetaFileIDMagnetartikel, &a.gMetaFileIDMobilStationen,
          &a.gMetaFileIDPendelzug, &a.gMetaFileIDConnect6021, &a.gMetaFileIDCS1,
          &a.gMetaFileIDAutomatik, &a.gMetaFileIDGeraete})
        if (kind.compare(*id, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
