#include "mfx/MfxBlockValues.h"
#include "mfx/MfxStatusTexts.h"
#include "app/App.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

qint64 MfxElementRef::cv(const MfxDecoderModel &model) const
{
    if (element >= 0 && element < MfxStartCVCount)
        return model.cv(MfxStartCV(element));
    if (array >= 0 && array < MfxStartCVArrayCount)
        return model.cv(MfxStartCVArray(array), slot);
    return -1;
}

qint64 MfxBlockValue::maximum() const
{
    if (coding != Number)
        return 255;
    return bytes >= 8 ? std::numeric_limits<qint64>::max() : (qint64(1) << (8 * bytes)) - 1;
}

const MfxBlockValue *MfxBlockTable::value(int section, int member) const
{
    if (section < 0 || section >= sections.size())
        return nullptr;
    for (const MfxBlockValue &v : sections.at(section).values)
        if (v.member == member)
            return &v;
    return nullptr;
}

qint64 MfxBlockValues::startCV(const MfxDecoderModel &model, int section, int member) const
{
    const MfxBlockValue *v = pTable.value(section, member);
    return v ? v->element.cv(model) : -1;
}

MfxBlockSpan MfxBlockValues::Span(const MfxDecoderModel &model, const MfxBlockValue &v)
{
    MfxBlockSpan span;
    span.cv = v.element.cv(model);
    span.index = v.index;
    span.count = v.bytes;
    span.field = v.firstField();
    if (span.cv < 0 || !v.has(MfxBlockValue::SizedByElement))
        return span;
    // The element's own size decides; an element of unknown size is taken as the fields hold.
    const qint64 size = model.ElementSize(span.cv);
    const qint64 n = size > 0 ? size : v.bytes;
    span.count = int(std::min<qint64>(n, v.bytes));
    if (v.has(MfxBlockValue::LastBytes)) {
        span.index = v.index + (n - span.count);
        span.field = v.firstField() + (v.bytes - span.count);
    }
    return span;
}

MfxBlockSpan MfxBlockValues::Span(const MfxDecoderModel &model, int section, int member) const
{
    const MfxBlockValue *v = pTable.value(section, member);
    return v ? Span(model, *v) : MfxBlockSpan();
}

MfxBlockValues::Pending *MfxBlockValues::pending(int section, int member, int count)
{
    for (Pending &p : pPending)
        if (p.section == section && p.member == member)
            return &p;
    pPending.append({section, member, QList<qint64>(count, -1)});
    return &pPending.last();
}

bool MfxBlockValues::Read(const MfxDecoderModel &model, int section, int member, MfxBlockRequest *request)
{
    const MfxBlockValue *v = pTable.value(section, member);
    const MfxBlockSpan span = v ? Span(model, *v) : MfxBlockSpan();
    if (span.cv < 0)
        return false;
    pPending.removeIf([&](const Pending &p) { return p.section == section && p.member == member; });
    request->cv = span.cv;
    request->index = span.index;
    request->count = span.count;
    request->hex.clear();
    return true;
}

bool MfxBlockValues::Write(const MfxDecoderModel &model, int section, int member, const QStringList &fields,
                           MfxBlockRequest *request, QString *error) const
{
    error->clear();
    const MfxBlockValue *v = pTable.value(section, member);
    const MfxBlockSpan span = v ? Span(model, *v) : MfxBlockSpan();
    if (span.cv < 0)
        return false;
    if (v->has(MfxBlockValue::ReadOnly)) {
        *error = mfxtexts::Error(App::get().gLanguage, mfxtexts::ValueReadOnly(App::get().gLanguage));
        return false;
    }
    QString hex;
    QList<qint64> bytes;
    if (v->coding == MfxBlockValue::Custom) {
        for (int k = 0; k < span.count; ++k) {
            const QString text = fields.value(k);
            if (text.trimmed().isEmpty()) {
                bytes << -1;
                continue;
            }
            bool ok = false;
            const qint64 n = ParseNumber(text, &ok);
            if (!ok || n < 0 || n > 255) {
                *error = TextNotAValue(text, 255);
                return false;
            }
            bytes << n;
        }
        // Nothing read or typed: nothing to write (the page beeps).
        if (std::none_of(bytes.begin(), bytes.end(), [](qint64 b) { return b >= 0; }))
            return false;
    } else if (v->coding == MfxBlockValue::Number) {
        bool ok = false;
        const QString text = fields.value(0);
        const qint64 n = ParseNumber(text, &ok);
        if (!ok || n < 0 || n > v->maximum()) {
            *error = TextNotAValue(text, v->maximum());
            return false;
        }
        hex = QStringLiteral("%1").arg(n, 2 * v->bytes, 16, QLatin1Char('0')).toUpper();
    } else {
        for (int k = 0; k < span.count; ++k) {
            const QString text = fields.value(k);
            bool ok = false;
            const qint64 n = ParseNumber(text, &ok);
            if (!ok || n < 0 || n > 255) {
                *error = TextNotAValue(text, 255);
                return false;
            }
            hex += QStringLiteral("%1").arg(n, 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    request->cv = span.cv;
    request->index = span.index;
    request->count = span.count;
    request->hex = hex;
    request->bytes = bytes;
    return true;
}

QList<MfxBlockShown> MfxBlockValues::Take(const MfxDecoderModel &model, qint64 cv, qint64 index, qint64 value)
{
    if (cv < 0)
        return {};
    value &= 0xFF;
    for (int s = 0; s < pTable.sections.size(); ++s) {
        for (const MfxBlockValue &v : pTable.sections.at(s).values) {
            const MfxBlockSpan span = Span(model, v);
            if (span.cv != cv || index < span.index || index >= span.index + span.count)
                continue;
            const int position = int(index - span.index);
            MfxBlockShown shown;
            shown.section = s;
            shown.member = v.member;
            shown.position = position;
            shown.number = value;
            switch (v.coding) {
            case MfxBlockValue::Number:
                shown.field = span.field;
                if (v.bytes > 1) {
                    Pending *p = pending(s, v.member, v.bytes);
                    p->bytes[position] = value;
                    if (p->bytes.contains(-1))
                        return {};
                    qint64 n = 0;
                    for (qint64 b : p->bytes)
                        n = (n << 8) | b;
                    shown.number = n;
                    shown.position = 0;
                    pPending.removeIf([&](const Pending &q) { return q.section == s && q.member == v.member; });
                }
                break;
            case MfxBlockValue::ByteFields:
                shown.field = span.field + position;
                break;
            case MfxBlockValue::Custom:
                break;
            }
            return {shown};
        }
    }
    return {};
}

qint64 MfxBlockValues::ParseNumber(const QString &text, bool *ok)
{
    const qint64 n = text.trimmed().toLongLong(ok, 10);
    return *ok ? n : 0;
}

qint64 MfxBlockValues::LeadingNumber(const QString &text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([-+]?\\d{1,18})"));
    const QRegularExpressionMatch m = leading.match(text);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

qint64 MfxBlockValues::WithBit(qint64 number, int bit, bool on)
{
    if (bit < 0 || bit > 62)
        return number;
    return on ? (number | (qint64(1) << bit)) : (number & ~(qint64(1) << bit));
}

QString MfxBlockValues::TextNotAValue(const QString &text, qint64 maximum)
{
    const qint64 language = App::get().gLanguage;
    return mfxtexts::Error(language, mfxtexts::NotAValue(language, text, maximum));
}
