/*
 * Cuts the incoming byte stream into lines and acts on each as an order, collecting the replies
 * for the caller to send. Take holds back an unfinished line until a later call completes it;
 * Answer logs each sentence, updates the rate or course and decides whether a report is due.
 */
#include "autopilotsim/autopilot_double.h"

#include <cmath>

#include "core/text/sentence.h"
#include "platform/text.h"

namespace kestrova {
namespace {

/// The number in field `index` of "$IIHSC,123.4,T*hh"; none when it is not one.
std::optional<double> FieldNumber(const QByteArray& sentence, int index) {
    const QByteArray body = sentence.left(sentence.indexOf('*'));
    const QList<QByteArray> fields = body.split(',');
    if (index >= fields.size()) return std::nullopt;
    bool ok = false;
    const double value = fields[index].toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

}  // namespace

QByteArray AutopilotDouble::Take(const QByteArray& bytes) {
    pending_ += bytes;
    QByteArray replies;
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        const QByteArray sentence = pending_.left(end).trimmed();
        pending_.remove(0, end + 1);
        if (!sentence.isEmpty()) replies += Answer(sentence);
    }
    return replies;
}

QByteArray AutopilotDouble::Answer(const QByteArray& sentence) {
    log_ << QString::fromLatin1(sentence);
    if (sentence.startsWith("$IIHTR")) {
        if (const auto rate = FieldNumber(sentence, 1)) rate_ = *rate;
        return {};
    }
    if (!sentence.startsWith("$IIHSC")) return {};
    // An unreadable course leaves the old one set, yet the order still counts and is answered.
    if (const auto course = FieldNumber(sentence, 1)) course_ = *course;
    ++orders_;
    // With gone_after 2, orders 1 and 2 are answered and the third is not; 0 answers none.
    // Turn-rate orders do not count.
    const bool gone = behaviour_.gone_after >= 0 && orders_ > behaviour_.gone_after;
    if (behaviour_.silent || gone) return {};
    return Report();
}

QByteArray AutopilotDouble::Report() const {
    QByteArray report = AppendNmeaChecksum(FormatBytes("$IICTS,%.1f,T", course_));
    if (behaviour_.garbage) report.replace('*', "*0");  // A checksum that cannot be right.
    return report;
}

}  // namespace kestrova
