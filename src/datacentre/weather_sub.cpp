/*
 * Reads the saved subscription document into the product model and works out the order in which
 * products are offered. LoadFromFile parses the text, has each product's validity date converted
 * by AutomationDateToSecond, and lets TakeProduct copy the rest and fill in default limits.
 * ProductOrder is rebuilt with Products on each load, so its ids are keys of that map.
 */
#include "datacentre/weather_sub.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <optional>

#include "datacentre/download_files.h"
#include "xmlbind/weather_acceptor.h"

namespace kestrova {
namespace {

constexpr double kFirstAutomationDay = -657434.0;     // 1 January 100
constexpr double kPastLastAutomationDay = 2958466.0;  // 1 January 10000
constexpr double kSecondsPerDay = 86400.0;
constexpr int kSdkWithHistory = 405;
// Objects with these ids are skipped in TakeProduct, so they never appear in a product's Objects.
constexpr int kDroppedObjects[] = {16, 17};

QString Text(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

WeatherSub_Product TakeProduct(const Weather_Sub_Product& element, DayCount valid, int sdk_version) {
    WeatherSub_Product product;
    product.Name = Text(element.Name);
    product.Description = Text(element.Description);
    product.Id = element.id;
    product.Valid = valid;
    if (const Weather_Sub_Coverage* coverage = element.Coverage.get()) {
        product.CoverageName = Text(coverage->Name);
        product.CoverageArea = coverage->Area;
        product.CoverageGuid = Text(coverage->GUID);
        // Only a pair of zeros counts as not given and is widened to 80 and -80. North 0 with
        // South -20 is a real area bounded by the equator and stays. Longitudes are tested
        // separately, so one pair can be replaced while the other is kept.
        const bool no_latitudes = coverage->North == 0 && coverage->South == 0;
        product.North = no_latitudes ? 80 : coverage->North;
        product.South = no_latitudes ? -80 : coverage->South;
        const bool no_longitudes = coverage->East == 0 && coverage->West == 0;
        product.East = no_longitudes ? 180 : coverage->East;
        product.West = no_longitudes ? -180 : coverage->West;
        if (sdk_version >= kSdkWithHistory) {
            product.Width = coverage->width;
            product.Height = coverage->height;
        }
    }
    if (sdk_version >= kSdkWithHistory) product.HistoryDays = element.history_days;
    for (int i = 0; i < element.GetObjectCount(); ++i) {
        const Weather_Sub_Object& object = *element.GetObject(i);
        if (std::ranges::find(kDroppedObjects, object.id) != std::end(kDroppedObjects)) continue;
        // Keyed by id: if an id occurs twice, the later object replaces the earlier one.
        product.Objects[object.id] = {.Name = Text(object.Name),
                                      .Description = Text(object.Description),
                                      .Weight = object.Weight,
                                      .HeaderWeight = object.HeaderWeight,
                                      .Id = object.id};
    }
    for (int i = 0; i < element.GetTimeStepCount(); ++i) product.TimeSteps.push_back(element.GetTimeStep(i)->Value);
    for (int i = 0; i < element.GetPeriodCount(); ++i) product.Periods.push_back(element.GetPeriod(i)->Value);
    return product;
}

}  // namespace

std::optional<DayCount> AutomationDateToSecond(double value) {
    // The finite test is needed for NaN, which would pass both range comparisons. The upper limit
    // itself is already outside.
    if (!std::isfinite(value) || value < kFirstAutomationDay || value >= kPastLastAutomationDay) return std::nullopt;
    // The fraction is the time of day also before 30 December 1899, where the day number is negative.
    double day = std::trunc(value);
    double seconds = std::round(std::abs(value - day) * kSecondsPerDay);
    // Rounding can reach a full day: 10.999999 gives 86399.91 seconds, rounded to 86400, which
    // becomes day 11 with 0 seconds.
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        day += value < 0 ? -1 : 1;
    }
    // For negative values the time is subtracted, to keep the fraction's meaning: -1.25 is day -1
    // at 06:00 and comes out as -1.25 again.
    return value < 0 ? day - seconds / kSecondsPerDay : day + seconds / kSecondsPerDay;
}

bool WeatherSub::LoadFromFile(const QString& path) {
    if (!QFileInfo(path).isFile()) return false;
    Loaded = false;
    const std::optional<std::string> text = LoadUnicodeTextFile(path);
    if (!text || text->empty()) return false;

    xmlBStringContext<std::string> context;
    const bool appended = context.AppendText(*text);
    // Emptied only after the file was read, and before `appended` is tested: a failed read keeps
    // the old products, while text that is refused or does not parse leaves none.
    Products.clear();
    ProductOrder.clear();
    if (!appended) return false;
    const std::unique_ptr<Weather_Sub_Main> document =
        TheWeatherxmlAcceptor.ReadSavedWeatherDownloadSubscriptionDocument(context);
    if (!document || context.HasError() || !document->Weather_Subscription) return false;

    const Weather_Sub& subscription = *document->Weather_Subscription;
    for (int i = 0; i < subscription.GetProductCount(); ++i) {
        const Weather_Sub_Product& element = *subscription.GetProduct(i);
        const std::optional<DayCount> valid = AutomationDateToSecond(element.Valid);
        // A product whose date cannot be converted is left out; the others are still loaded and
        // the result can still be true.
        if (!valid) continue;
        Products[element.id] = TakeProduct(element, *valid, SdkVersion);
    }
    for (const int id : kPreferredProductOrder) {
        if (Products.contains(id)) ProductOrder.push_back(id);
    }
    // Equal sizes mean that the preferred list covered every product. Otherwise the rest follow in
    // the map's ascending order: products 2, 5 and 9 give 9, 5, 2.
    if (Products.size() > ProductOrder.size()) {
        for (const auto& [id, product] : Products) {
            if (std::ranges::find(kPreferredProductOrder, id) == std::end(kPreferredProductOrder))
                ProductOrder.push_back(id);
        }
    }
    Loaded = true;
    return true;
}

}  // namespace kestrova
