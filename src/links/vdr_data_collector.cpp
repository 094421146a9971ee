/*
 * Builds a binary record that lists the charts in the legend and sends it through a program
 * channel. SendChartsInUse takes the current values through the references in its sources, and
 * BuildReport puts a fixed head before the text and a zero byte after it.
 */
#include "links/vdr_data_collector.h"

#include "core/state/own_ship_state.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

// One byte each for this size and the activity flag, six for date and time, one for milliseconds.
// It is a char so that it is appended as a single byte.
constexpr char kHeaderSize = 9;
constexpr int kRecentActivitySeconds = 30;

// Charts are numbered from 1 in legend order. Edition 3 of 1 May 2020 gives
// "chart.chart1.edition=3/20200501"; with update 0, the update line carries the edition date
// instead of its own.
QString ReportText(const std::vector<TMapLegendData>& legend) {
    QString text = "identifier=VDRI\r\nidentifier.version=1.0\r\n";
    for (int number = 1; const TMapLegendData& chart : legend) {
        const QString key = QString("chart.chart%1").arg(number++);
        const QString edition_date = chart.edition_date.toString("yyyyMMdd");
        text += QString("%1=%2\r\n").arg(key, QString(chart.data_set).remove(".000"));
        text += chart.edition != 0 ? QString("%1.edition=%2/%3\r\n").arg(key).arg(chart.edition).arg(edition_date)
                                   : QString("%1.edition=\r\n").arg(key);
        text +=
            chart.update != 0
                ? QString("%1.update=%2/%3\r\n").arg(key).arg(chart.update).arg(chart.update_date.toString("yyyyMMdd"))
                : QString("%1.update=0/%2\r\n").arg(key, edition_date);
    }
    return text;
}

// The year has to fit one byte: 2024 becomes 24, and years before 2000 become 0. With
// small_is_itself, a year already given as 24 stays 24.
char YearByte(int year, bool small_is_itself) {
    if (small_is_itself && year < 256) return static_cast<char>(year);
    return static_cast<char>(std::max(year - 2000, 0));
}

}  // namespace

VDRDataCollector::VDRDataCollector(Sources sources) : sources_(sources), channel_(kScreenSenderName, {}, 5s) {}

QByteArray VDRDataCollector::BuildReport(const std::vector<TMapLegendData>& legend, int operator_activity,
                                         const OwnShipState& ship, const QDateTime& utc) {
    const QByteArray text = ToCp1252(ReportText(legend));
    QByteArray record;
    record.reserve(text.size() + kHeaderSize + 1);
    record.append(kHeaderSize);
    // Counter values 0 to 30 give 1; a negative value or 31 gives 0.
    record.append(operator_activity >= 0 && operator_activity <= kRecentActivitySeconds ? 1 : 0);
    // A zero year, month or day means that the ship has no usable date, and then the whole date
    // and time come from the clock. A zero hour is valid and isn't tested.
    if (ship.UtcYear != 0 && ship.UtcMonth != 0 && ship.UtcDay != 0) {
        for (const char value :
             {YearByte(ship.UtcYear, true), static_cast<char>(ship.UtcMonth), static_cast<char>(ship.UtcDay),
              static_cast<char>(ship.UtcHour), static_cast<char>(ship.UtcMinute), static_cast<char>(ship.UtcSecond)}) {
            record.append(value);
        }
    } else {
        const QDate date = utc.date();
        const QTime time = utc.time();
        for (const char value :
             {YearByte(date.year(), false), static_cast<char>(date.month()), static_cast<char>(date.day()),
              static_cast<char>(time.hour()), static_cast<char>(time.minute()), static_cast<char>(time.second())}) {
            record.append(value);
        }
    }
    // Only the low eight bits fit, so 300 ms is stored as 44. They come from the clock even when
    // the ship gave the time.
    record.append(static_cast<char>(utc.time().msec() & 0xFF));
    return record + text + '\0';
}

void VDRDataCollector::SendChartsInUse() {
    if (!channel_.IsOffered()) return;
    const QDateTime utc = sources_.clock.Utc();
    channel_.Send({kRecordId, BuildReport(sources_.legend, sources_.operator_activity, sources_.ship, utc)});
}

}  // namespace kestrova
