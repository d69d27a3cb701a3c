#include "app/App.h"
#include "can/ReplySinks.h"

#include <QMetaObject>
#include <QRegularExpression>

namespace {

// A number read the way captions are read: from the start of the text up to the first
// character that cannot continue a decimal number; 0 without digits.
qint64 leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?\\d+"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const qint64 v = m.captured(0).trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

void showInFront(QObject *window)
{
    QMetaObject::invokeMethod(window, "show");
    QMetaObject::invokeMethod(window, "raise");
    QMetaObject::invokeMethod(window, "activateWindow");
}

} // namespace

QString AppListUtils::gmCaptionHashText(const QString &caption)
{
    const qsizetype hash = caption.indexOf(u'#');
    if (hash < 0)
        return {};
    const qsizetype next = caption.indexOf(u'#', hash + 1);
    return next < 0 ? caption.mid(hash + 1) : caption.mid(hash + 1, next - hash - 1);
}

qint64 AppListUtils::gmCaptionHashNumber(const QString &caption)
{
    return leadingNumber(gmCaptionHashText(caption));
}

qint64 AppListUtils::gmCaptionBracketNumber(const QString &caption)
{
    const qsizetype open = caption.indexOf(u'(');
    if (open < 0)
        return 0;
    const qsizetype close = caption.indexOf(u')', open + 1);
    return leadingNumber(close < 0 ? caption.mid(open + 1) : caption.mid(open + 1, close - open - 1));
}

QString AppListUtils::gmCaptionZazuD88Uid(const QString &caption)
{
    const qsizetype at = caption.indexOf(QLatin1StringView("0x"));
    if (at < 0)
        return {};
    const qsizetype blank = caption.indexOf(u' ', at + 2);
    return blank < 0 ? caption.mid(at + 2) : caption.mid(at + 2, blank - at - 2);
}

QObject *AppListUtils::GetControlLocoWindow(qint64 uid) const
{
    const qint64 count = qMin<qint64>(App::get().gControlLocoMenuItemCount, ControlLocoItems.size());
    for (qint64 i = 0; i < count; ++i) {
        QObject *window = ControlLocoItems.at(i).window.data();
        auto *loco = window ? dynamic_cast<LocoWindowSink *>(window) : nullptr;
        if (loco && loco->GetUID() == uid)
            return window;
    }
    return nullptr;
}

void AppListUtils::SyncLocoWindowRoutes()
{
    SinkList<LocoWindowSink> &routes = ReplyRoutes::get().locoWindows;
    routes.clear();
    for (const WindowMenuEntry &e : std::as_const(ControlLocoItems)) {
        if (e.window)
            routes.add(e.window.data());
    }
}

void AppListUtils::SetControlLocoItemCaption(QObject *window, const QString &name)
{
    for (WindowMenuEntry &e : ControlLocoItems) {
        if (window && e.window == window) {
            e.caption = name;
            if (windowMenusChanged)
                windowMenusChanged();
            return;
        }
    }
}

void AppListUtils::ControlLocoWindowClosed(QObject *window)
{
    for (WindowMenuEntry &e : ControlLocoItems) {
        if (window && e.window == window) {
            e.caption = QStringLiteral("empty window");
            e.window = nullptr;
            e.visible = false;
        }
    }
    ReplyRoutes::get().locoWindows.remove(window);
    SyncLocoWindowRoutes();
    if (windowMenusChanged)
        windowMenusChanged();
}

bool AppListUtils::_ControlLocoItem_Action(qint64 index)
{
    if (index < 0 || index >= ControlLocoItems.size())
        return true;
    if (QObject *window = ControlLocoItems.at(index).window.data())
        showInFront(window);
    return true;
}

QObject *AppListUtils::FindSensorListWindow(qint64 deviceId)
{
    KeyboardSink *sink = ReplyRoutes::get().FindSensorListWindow(deviceId);
    return sink ? dynamic_cast<QObject *>(sink) : nullptr;
}

QObject *AppListUtils::CreateSensorListWindow(qint64 deviceId)
{
    QObject *window = NewSensorListWindow ? NewSensorListWindow(deviceId, QString()) : nullptr;
    if (!window)
        return nullptr;
    QString title;
    for (WindowMenuEntry &e : ComSensorListMenuItems) {
        if (!e.caption.isEmpty() && !gmCaptionHashText(e.caption).isEmpty()
            && gmCaptionHashNumber(e.caption) == deviceId) {
            e.window = window;
            title = e.caption;
            break;
        }
    }
    if (title.isEmpty()) {
        title = deviceId == 0 ? QStringLiteral("Master-CS2 #0")
                              : App::get().LanguageStringSingleListOfSensors()
                                    + QStringLiteral(" #") + QString::number(deviceId);
        ComSensorListMenuItems.append(WindowMenuEntry{title, true, window});
    }
    window->setProperty("windowTitle", title);
    if (windowMenusChanged)
        windowMenusChanged();
    return window;
}

bool AppListUtils::_ComSensorListMenuItem_Action(qint64 index)
{
    if (index < 0 || index >= ComSensorListMenuItems.size())
        return true;
    WindowMenuEntry &entry = ComSensorListMenuItems[index];
    QObject *current = entry.window.data();
    if (current && dynamic_cast<KeyboardSink *>(current)) {
        showInFront(current);
        return true;
    }
    if (!NewSensorListWindow)
        return true;
    QObject *window = index == 0
                          ? NewSensorListWindow(0, QString())
                          : NewSensorListWindow(gmCaptionBracketNumber(entry.caption),
                                                gmCaptionZazuD88Uid(entry.caption));
    if (!window)
        return true;
    showInFront(window);
    // The window may have been made while the menu was open: find the entry again.
    if (index < ComSensorListMenuItems.size())
        ComSensorListMenuItems[index].window = window;
    ReplyRoutes::get().keyboards.add(window);
    if (windowMenusChanged)
        windowMenusChanged();
    return true;
}

void AppListUtils::InstallWindowRoutes()
{
    ReplyRoutes::get().createSensorListWindow = [](qint64 deviceId) {
        return App::get().CreateSensorListWindow(deviceId);
    };
}
