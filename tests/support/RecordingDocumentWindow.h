#pragma once
// A document window that records what the document router gives it, installed as the window
// maker (and as the JSON viewer) for one test.
#include "documents/Cs2Document.h"
#include "documents/DocumentWindows.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace testsupport {

struct RecordingDocumentWindow : QObject, MetaInfosWindow
{
    // One document or JSON text the router showed.
    struct Arrival
    {
        QString name;
        QString content; // the document written back as text, or the JSON text
        bool json = false;
    };

    QString name;
    Cs2Document shown;
    int made = 0;            // how often the router asked for a new window
    QStringList names;       // every document name shown, in order
    QList<Arrival> arrivals; // every document and JSON text shown, in order

    RecordingDocumentWindow()
    {
        DocumentWindows &windows = DocumentWindows::get();
        windows.create = [this]() -> MetaInfosWindow * {
            ++made;
            return this;
        };
        windows.showJson = [this](const QString &json, const QString &jsonName) -> QObject * {
            arrivals.append({jsonName, json, true});
            return nullptr;
        };
        // A JSON window an earlier test of the same run installed shows nothing here either.
        windows.showParsedJson = [this](const QString &json, const QString &jsonName,
                                        const QJsonValue &) -> QObject * {
            arrivals.append({jsonName, json, true});
            return nullptr;
        };
    }
    ~RecordingDocumentWindow() override { DocumentWindows::get().resetForTests(); }

    QString thisFileName() const override { return name; }
    bool thisChanged() const override { return false; }
    void InitMyValues() override {}
    void ShowLoadedDocument(const Cs2Document &d, const QString &fileName, const QString &,
                            const QString &) override
    {
        shown = d;
        name = fileName;
        names << fileName;
        arrivals.append({fileName, QString::fromUtf8(d.toBytes()), false});
    }
    void ShowAgain() override {}
};

} // namespace testsupport
