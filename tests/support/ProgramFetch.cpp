// The program's own fetches, waited for as the tests wait (declared in FakeHttpServer.h). Kept
// apart from the fake servers, which the tests of the floors below the application link too.
#include "support/FakeCentral.h"
#include "support/FakeHttpServer.h"

#include "app/App.h"

namespace testsupport {

QByteArray fetchPictureAndWait(const QString &path)
{
    QObject owner;
    bool done = false;
    QByteArray body;
    App::get().GetFileFromURLCS3(path, &owner, [&](const QByteArray &b) {
        body = b;
        done = true;
    });
    waitUntil([&] { return done; }, 120000);
    return body;
}

} // namespace testsupport
