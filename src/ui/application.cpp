/*
 * Sets the application's name, version, bundled icon resources and window icon, and wraps event
 * delivery so that an exception thrown by any handler is passed as text to TCore::HandleException
 * instead of ending the program.
 */
#include "ui/application.h"

#include "platform/appinfo.h"
#include "platform/errors.h"
#include "ui/core.h"
#include "views/imagelist.h"

#include <QIcon>

TOrvApplication::TOrvApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(GetAppName());
    setApplicationVersion(GetAppVersion());
    // The icons live in the static library's resources; register them before any window.
    OrvInitResources();
    setWindowIcon(QIcon(QStringLiteral(":/icons/orvanta.svg")));
}

bool TOrvApplication::notify(QObject* Receiver, QEvent* Event) {
    QString what;
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const EOrvError& e) {
        what = e.Message();
    } catch (const std::exception& e) {
        what = QString::fromLocal8Bit(e.what());
    } catch (...) {
        what = QStringLiteral("Unknown exception");
    }
    TCore::HandleException(what);
    // The event counts as not handled once its handler has thrown.
    return false;
}
