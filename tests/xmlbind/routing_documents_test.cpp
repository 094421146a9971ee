/*
 * Checks that routing requests and responses survive reading and printing. A document text goes
 * through ReadWith or ReadAnyDocument into an object tree, whose members are compared with
 * expected values; the tree is then printed and, in the round trips, read again. Two data files
 * hold a full request and a full response, and the request is also built in code, so that printing
 * is checked apart from reading. Short literal documents cover roots, optional parts, element
 * order and the wording of errors. A new context is made for each read, because it holds both the
 * text and the error.
 */
#include <algorithm>

#include "platform/files.h"
#include "reading.h"
#include "support/test_support.h"
#include "xmlbind/document_files.h"

namespace kestrova::routing {
namespace {

// The file names repeat identifiers inside the documents: the request's name is its requestID, the
// response's name is its responseID. The response also quotes the request's identifier, so a
// change to one has to be carried into the files, BuildRequest and the expectations.
constexpr char kRequestFile[] = "tests/xmlbind/data/3f2504e0-4f89-41d3-9a0c-0305e82c3301.req";
constexpr char kResponseFile[] = "tests/xmlbind/data/9b1deb4d-3b7d-4bad-9bdd-2b0d7b3dcb6d.rsp";

// Gives an empty string when no text comes back from the file. Tests that loop over the text must
// check for that first, since a loop over an empty text runs no checks and passes.
std::string DocumentText(const char* file) {
    return ReadDocumentFile(SourcePath(file)).value_or(std::string());
}

// Starts from the plainest waypoint: leg type RL, neither speed nor track optimizable, and a time
// marked nil. Callers change what differs before they move the waypoint into the route. A null
// name leaves Name unset, which is not the same as an empty name.
std::unique_ptr<Waypoint> MakeWaypoint(double lat, double lon, const char* name, std::int32_t type) {
    auto waypoint = std::make_unique<Waypoint>();
    waypoint->Lat = lat;
    waypoint->Lon = lon;
    if (name) waypoint->SetName(name);
    waypoint->WaypointType = type;
    waypoint->LegType = LegTypeCode::kRL;
    waypoint->LegIsSpeedOptimizable = BooleanEnumCode::kFalse;
    waypoint->LegIsTrackOptimizable = BooleanEnumCode::kFalse;
    // The time element exists even without a value and says so through Nil, so a caller that has a
    // time can fill in this object instead of making a new one.
    auto time = std::make_unique<Nillable_Value>();
    time->Nil = 1;
    waypoint->SetTime(std::move(time));
    return waypoint;
}

/// The request as the route services build it for an optimisation by the lowest total cost.
std::unique_ptr<Request> BuildRequest() {
    std::unique_ptr<Request> request = TheSWRoutingAcceptor.factory.CreateRequest();
    // The prolog carries its own line break, the sole one in the printed document. The encoding it
    // declares matches the UTF-16 bytes that the golden file comparison produces.
    request->SetProlog("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n");
    request->SetXmlnsXsi("http://www.w3.org/2001/XMLSchema-instance");
    request->SetRequestID("3f2504e0-4f89-41d3-9a0c-0305e82c3301");
    request->requestType = RequestTypeCode::kOptimizeRoute;

    // The request takes ownership of the route and hands back a plain pointer for filling it in;
    // the pointer is good only while the request keeps that route.
    Route* route = request->SetRoute(SWRoutingFactory::CreateRoute());
    route->SetETD("2026-12-29T06:00:00");
    route->SetRouteId("Troms\u00f8 - Hammerfest");
    // The numbers in this request are exact in binary, such as 69.625 = 69 + 1/2 + 1/8. Printing
    // and reading them back therefore loses nothing, and the tests can compare with plain
    // equality. Values such as 0.1 would make that depend on rounding.
    route->RouteSpeedSetting = 14.5;
    // The names are chosen for escaping: this one has an ampersand and a letter outside ASCII, the
    // next one has quotes and angle brackets.
    auto first = MakeWaypoint(69.625, 18.875, "Troms\u00f8 & pilot", WaypointTypeCode::kUser);
    // MakeWaypoint left the time nil, so giving it a value means clearing Nil as well. Both must
    // happen before the move below, after which first is null.
    first->Time->Nil = 0;
    first->Time->SetValue("2026-12-29T06:00:00");
    route->AddWaypoint(std::move(first));
    auto second = MakeWaypoint(70.25, 20.5, "\"North\" <WP 2>", WaypointTypeCode::kUser);
    second->LegCourse = 35.5;
    second->LegDistance = 42.125;
    second->LegIsSpeedOptimizable = BooleanEnumCode::kTrue;
    second->LegIsTrackOptimizable = BooleanEnumCode::kTrue;
    second->LegSpeedSetting = 15.25;
    second->LegType = LegTypeCode::kGC;
    route->AddWaypoint(std::move(second));
    // Keeps the defaults for name, leg type and track, so the document also contains a waypoint
    // without a name.
    auto last = MakeWaypoint(70.625, 23.625, nullptr, WaypointTypeCode::kStop);
    last->LegCourse = 78.25;
    last->LegDistance = 96.75;
    last->LegIsSpeedOptimizable = BooleanEnumCode::kTrue;
    last->StoppageDuration = 2.5;
    route->AddWaypoint(std::move(last));

    // The container count of this condition is left unset on purpose of the reading test, which
    // expects its Has flag to be false afterwards.
    auto loading = SWRoutingFactory::CreateBasicLoadingCondition();
    loading->Displacement = 52000.5;
    loading->Lcg = 95.25;
    loading->MeanDraught = 11.75;
    loading->TPI = 62.5;
    loading->Trim = -0.5;
    request->SetBasicLoadingCondition(std::move(loading));

    auto settings = SWRoutingFactory::CreateOptimizerSettings();
    settings->Accuracy = OptimizerAccuracyCode::kNormal;
    settings->GeographicSpread = OptimizerGeographicSpreadCode::kWide;
    settings->Priority = OptimizerPriorityCode::kLowestTotalCost;
    settings->MaxSpeed = 18;
    settings->MinSpeed = 10;
    settings->MaxWaveHeightConstraint = 6.5;
    settings->SetTargetArrivalTime("2026-12-30T18:00:00");
    // GasCost is not given here; the test expects it to read as 0.0.
    auto costs = SWRoutingFactory::CreateOptimizerExplicitCosts();
    costs->DayCost = 25000;
    costs->HSDOCost = 650.5;
    costs->HSFOCost = 480.25;
    costs->LSDOCost = 720;
    costs->LSFOCost = 540.75;
    costs->LateArrivalCost = 1500;
    settings->SetCosts(std::move(costs));
    request->SetOptSettings(std::move(settings));
    return request;
}

// Goes both ways from one golden file: the request built in code must print to exactly its bytes,
// and the file must read to the same members. A fault in the printer thus can't be hidden by a
// matching fault in the reader.
TEST(RoutingRequest, BuiltRequestPrintsAsTheGoldenFile) {
    // Takes the raw bytes, not the decoded text, so the comparison below covers the UTF-16
    // encoding too. The decoded text is fetched separately for the reader.
    const std::optional<QByteArray> golden = ReadWholeFile(SourcePath(kRequestFile));
    ASSERT_TRUE(golden);
    const std::unique_ptr<Request> request = BuildRequest();
    EXPECT_EQ(ToUtf16File(Printed(*request)), *golden);

    const std::string text = DocumentText(kRequestFile);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);  // the declaration's line, then one line
    // The reader's return type decides the root type, so back is a Reading of Request without
    // naming it. The class that the member pointer belongs to selects the routing overload of
    // ReadWith.
    const Reading back = ReadWith(&SWRoutingAcceptor_::ReadRequestDocument, text);
    ASSERT_NE(back.root, nullptr) << back.message;
    const Request& read = *back.root;
    EXPECT_EQ(read.prolog, request->prolog);
    EXPECT_EQ(read.xmlnsXsi, "http://www.w3.org/2001/XMLSchema-instance");
    EXPECT_EQ(read.requestID, "3f2504e0-4f89-41d3-9a0c-0305e82c3301");
    EXPECT_EQ(read.requestType, RequestTypeCode::kOptimizeRoute);
    ASSERT_EQ(read.route->GetWaypointCount(), 3);
    const Waypoint& first = *read.route->Waypoints.At(0);
    EXPECT_EQ(first.Name, "Troms\u00f8 & pilot");
    EXPECT_EQ(first.Time->Value, "2026-12-29T06:00:00");
    EXPECT_EQ(first.Time->Nil, 0);
    // No course was set for the first leg, and a course that was never set compares as 0.0.
    EXPECT_EQ(first.LegCourse, 0.0);
    const Waypoint& second = *read.route->Waypoints.At(1);
    EXPECT_EQ(second.Name, "\"North\" <WP 2>");
    EXPECT_EQ(second.LegSpeedSetting, 15.25);
    EXPECT_EQ(second.LegIsTrackOptimizable, BooleanEnumCode::kTrue);
    // This waypoint kept the nil time from MakeWaypoint, so the nil mark itself must come through
    // the file, not merely the absence of a value.
    EXPECT_EQ(second.Time->Nil, 1);
    const Waypoint& last = *read.route->Waypoints.At(2);
    // A missing name has to stay missing; an empty string here would be a different result.
    EXPECT_EQ(last.Name, std::nullopt);
    EXPECT_EQ(last.StoppageDuration, 2.5);
    EXPECT_EQ(last.WaypointType, WaypointTypeCode::kStop);
    EXPECT_EQ(read.basicLoadingCondition->Trim, -0.5);
    EXPECT_FALSE(read.basicLoadingCondition->HasNoOfContainersInStack);
    EXPECT_EQ(read.optSettings->Priority, OptimizerPriorityCode::kLowestTotalCost);
    EXPECT_EQ(read.optSettings->Costs->LSFOCost, 540.75);
    EXPECT_EQ(read.optSettings->Costs->GasCost, 0.0);
    EXPECT_EQ(read.optSettings->TargetArrivalTime, "2026-12-30T18:00:00");
    EXPECT_FALSE(read.extendedLoadingCondition);
    EXPECT_EQ(read.GetVesselPositionCount(), 0);
    // Comparing the prints covers the members not listed above, and the clone must print the same
    // as well, which shows that copying reaches down through the waypoints, conditions and costs.
    EXPECT_EQ(Printed(read), Printed(*request));
    EXPECT_EQ(Printed(*read.Clone()), Printed(*request));
}

/// Every member of the golden response, as read from its file or from its own print.
void ExpectGoldenResponse(const Response& response) {
    EXPECT_EQ(response.responseID, "9b1deb4d-3b7d-4bad-9bdd-2b0d7b3dcb6d");
    EXPECT_EQ(response.requestID, "3f2504e0-4f89-41d3-9a0c-0305e82c3301");
    EXPECT_EQ(response.requestType, RequestTypeCode::kOptimizeRoute);
    EXPECT_EQ(response.status, CalculationStatusCode::kCompletedWithSuccess);
    EXPECT_EQ(response.ticketID, "T-20261229-0042");
    EXPECT_EQ(response.errorMessage, std::nullopt);
    // A failed ASSERT returns from the function it stands in, which is why this helper returns
    // void. It guards the dereference that follows.
    ASSERT_TRUE(response.evaluatedRoute);
    const EvaluatedRoute& route = *response.evaluatedRoute;
    EXPECT_EQ(route.RouteId, "Troms\u00f8 - Hammerfest");
    // Rows hold the value, a flag that must be true, and the expected value. The gas row negates
    // its flag so that one loop serves both cases. Compare it with the row above: both values are
    // 0, but a zero given as a number sets the Has flag, while an empty element leaves it false.
    const std::tuple<double, bool, double> totals[] = {
        {route.TotalDistance, route.HasTotalDistance, 138.875},
        {route.TotalFuelConsumptionFO, route.HasTotalFuelConsumptionFO, 22.5},
        {route.TotalFuelConsumptionDO, route.HasTotalFuelConsumptionDO, 0},
        {route.TotalFuelConsumptionGas, !route.HasTotalFuelConsumptionGas, 0},  // given empty: not set
        {route.AverageResistance, route.HasAverageResistance, 412.5},
        {route.AverageShaftPower, route.HasAverageShaftPower, 8150.25},
        {route.AverageSpeed, route.HasAverageSpeed, 14.625},
        {route.TotalEquivalentEnergyConsumption, route.HasTotalEquivalentEnergyConsumption, 2230.75},
    };
    for (const auto& [value, flag, expected] : totals) {
        EXPECT_EQ(value, expected);
        // The rows share one line of checks, so the expected value is printed to tell which row
        // failed.
        EXPECT_TRUE(flag) << expected;
    }
    ASSERT_EQ(route.GetWaypointCount(), 2);

    const PerformanceWaypoint& first = *route.GetWaypoint(0);
    EXPECT_EQ(first.Lat, 69.625);
    EXPECT_EQ(first.Lon, 18.875);
    EXPECT_EQ(first.LegCourse, 35.5);
    EXPECT_EQ(first.LegDistance, 42.125);
    // The leg's duration is held twice, as text and as a number of hours: PT2H45M is 2 + 45/60 =
    // 2.75.
    EXPECT_EQ(first.LegDuration, "PT2H45M");
    EXPECT_EQ(first.LegDurationHours, 2.75);
    EXPECT_EQ(first.LegIsSpeedOptimizable, 1);
    EXPECT_EQ(first.LegIsTrackOptimizable, 1);
    EXPECT_EQ(first.LegSpeedSetting, 15.25);
    EXPECT_EQ(first.LegPowerSetting, 8200);
    EXPECT_EQ(first.LegRpmSetting, 96.5);
    EXPECT_EQ(first.LegType, LegTypeCode::kGC);
    EXPECT_EQ(first.Name, "Troms\u00f8 & pilot");
    EXPECT_EQ(first.StoppageDuration, 0.5);
    EXPECT_TRUE(first.HasStoppageDuration);
    EXPECT_EQ(first.StoppageDurationHours, 0.5);
    EXPECT_TRUE(first.HasStoppageDurationHours);
    EXPECT_EQ(first.Time, "2026-12-29T06:00:00");
    EXPECT_EQ(first.WaypointType, WaypointTypeCode::kUser);

    ASSERT_TRUE(first.LegWeather);
    const Weather& weather = *first.LegWeather;
    const std::tuple<double, bool, double> values[] = {
        {weather.AirPressure, weather.HasAirPressure, 1008.5},
        {weather.OceanCurrentDir, weather.HasOceanCurrentDir, 45},
        {weather.OceanCurrentSpeed, weather.HasOceanCurrentSpeed, 0.75},
        {weather.Precipitation, weather.HasPrecipitation, 1.25},
        {weather.SeaSurfaceTemperature, weather.HasSeaSurfaceTemperature, 6.5},
        {weather.SwellDir, weather.HasSwellDir, 270},
        {weather.SwellHeight, weather.HasSwellHeight, 2.25},
        {weather.SwellMeanPeriod, weather.HasSwellMeanPeriod, 9.5},
        {weather.TotalSignWaveHeight, weather.HasTotalSignWaveHeight, 3.5},
        {weather.WindDir, weather.HasWindDir, 250},
        {weather.WindSpeed, weather.HasWindSpeed, 24.5},
        {weather.WindWaveDir, weather.HasWindWaveDir, 255},
        {weather.WindWaveHeight, weather.HasWindWaveHeight, 1.75},
        {weather.WindWaveMeanPeriod, weather.HasWindWaveMeanPeriod, 5.5},
    };
    for (const auto& [value, flag, expected] : values) {
        EXPECT_EQ(value, expected);
        EXPECT_TRUE(flag) << expected;
    }

    ASSERT_TRUE(first.LegPerformance);
    const Performance& performance = *first.LegPerformance;
    EXPECT_EQ(performance.DORate, 0.25);
    EXPECT_EQ(performance.EnergyConsumption, 1250.5);
    EXPECT_EQ(performance.FORate, 2.25);
    EXPECT_EQ(performance.GasRate, 1.5);
    EXPECT_EQ(performance.NBogRate, 0.125);
    EXPECT_EQ(performance.PropellerRPM, 95.5);
    EXPECT_EQ(performance.Speed, 14.75);

    ASSERT_TRUE(first.LegDynamics);
    const Dynamics& dynamics = *first.LegDynamics;
    // List sizes are asserted before elements are fetched, so a short list ends the helper instead
    // of leading to a fetch past its end.
    ASSERT_EQ(dynamics.GetAccelerationCount(), 1);
    const Acceleration& acceleration = *dynamics.Accelerations.At(0);
    EXPECT_EQ(acceleration.Position, 12.5);
    EXPECT_EQ(acceleration.Longitudinal->Value, 0.5);
    EXPECT_EQ(acceleration.Longitudinal->GetAdviceCount(), 0);
    EXPECT_EQ(acceleration.Transverse->Value, 1.25);
    // Advice is a list of rows, each with its own list of numbers. The first row here holds 0.25
    // and 0.375; the second is empty yet still counts as a row, so the reader must not drop it.
    ASSERT_EQ(acceleration.Transverse->GetAdviceCount(), 2);
    const ArrayOfDoubleType& row = *acceleration.Transverse->Advice.At(0);
    ASSERT_EQ(row.GetDoubleCount(), 2);
    EXPECT_EQ(row.Doubles.At(0)->value, 0.25);
    EXPECT_EQ(row.Doubles.At(1)->value, 0.375);
    EXPECT_EQ(acceleration.Transverse->Advice.At(1)->GetDoubleCount(), 0);
    EXPECT_EQ(acceleration.Vertical->Value, 2.0);
    ASSERT_EQ(dynamics.GetAdviceCourseCount(), 2);
    EXPECT_EQ(dynamics.AdviceCourses.At(0)->value, 90);
    EXPECT_EQ(dynamics.AdviceCourses.At(1)->value, 95.5);
    ASSERT_EQ(dynamics.GetAdviceSpeedCount(), 2);
    EXPECT_EQ(dynamics.AdviceSpeeds.At(1)->value, 14.5);
    const DynamicStability& stability = *dynamics.DynamicStabilities;
    EXPECT_EQ(stability.LossOfStabIndex->Value, 0.125);
    EXPECT_EQ(stability.ParamRollIndex->Value, 0.0625);
    EXPECT_EQ(stability.SurfAndBroach->Value, 0);
    ASSERT_EQ(stability.SurfAndBroach->GetAdviceCount(), 1);
    // The same row structure as for accelerations, but with booleans, which are compared as 1 and
    // 0.
    const ArrayOfBooleanType& flags = *stability.SurfAndBroach->Advice.At(0);
    ASSERT_EQ(flags.GetBooleanCount(), 2);
    EXPECT_EQ(flags.Booleans.At(0)->value, 1);
    EXPECT_EQ(flags.Booleans.At(1)->value, 0);
    EXPECT_EQ(stability.SyncRolling->Value, 1);
    ASSERT_EQ(dynamics.GetEffectiveHeelAngleCount(), 1);
    EXPECT_EQ(dynamics.EffectiveHeelAngles.At(0)->Position, 80);
    EXPECT_EQ(dynamics.EffectiveHeelAngles.At(0)->Amplitude->Value, 4.5);
    // The largest moment is a member of its own and is not counted among the Moments, so the count
    // below is 2 although three coordinates are checked.
    const GirderBendingMoment& girder = *dynamics.GirderVerticalBendingMoments;
    EXPECT_EQ(girder.MaxMoment->Coordinate, 110);
    EXPECT_EQ(girder.MaxMoment->Amplitude->Value, 310.5);
    ASSERT_EQ(girder.GetMomentCount(), 2);
    EXPECT_EQ(girder.Moments.At(0)->Coordinate, 55);
    EXPECT_EQ(girder.Moments.At(0)->Amplitude->Value, 120.25);
    EXPECT_EQ(girder.Moments.At(1)->Coordinate, 165);
    // A moment may come without an amplitude; the pointer is then null and the coordinate is still
    // read.
    EXPECT_FALSE(girder.Moments.At(1)->Amplitude);
    ASSERT_EQ(dynamics.GetLngTankSloshingCount(), 1);
    const LngTankSloshing& tank = *dynamics.LngTankSloshings.At(0);
    EXPECT_EQ(tank.TankId, "Tank 2 <port>");
    EXPECT_EQ(tank.LongitudinalIndex->Value, 0.375);
    EXPECT_EQ(tank.TransverseIndex->Value, 0.4375);
    EXPECT_EQ(dynamics.RelativeMotions->BottomSlamming->Value, 0.015625);
    EXPECT_EQ(dynamics.RelativeMotions->GreenWater->Value, 0.03125);
    EXPECT_EQ(dynamics.RelativeMotions->PropEmergence->Value, 0.046875);
    const BodyMotion& motions = *dynamics.RigidBodyMotions;
    EXPECT_EQ(motions.Heave->Value, 1.5);
    EXPECT_EQ(motions.Pitch->Value, 2.5);
    EXPECT_EQ(motions.Roll->Value, 8.5);
    EXPECT_EQ(motions.Surge->Value, 0.5);
    EXPECT_EQ(motions.Sway->Value, 0.75);
    EXPECT_EQ(motions.Yaw->Value, 1.25);

    // The second waypoint covers absent parts: unset texts are nullopt and the missing dynamics
    // are a null pointer. Its stoppage is left unchecked because these expectations also run on
    // the printed copy, where the flag of a zero stop is lost.
    const PerformanceWaypoint& second = *route.GetWaypoint(1);
    EXPECT_EQ(second.LegIsSpeedOptimizable, 0);
    EXPECT_EQ(second.LegIsTrackOptimizable, 0);
    EXPECT_EQ(second.LegDuration, std::nullopt);
    EXPECT_EQ(second.Name, std::nullopt);
    EXPECT_EQ(second.LegPowerSetting, 0);
    EXPECT_FALSE(second.LegDynamics);
    EXPECT_EQ(second.LegPerformance->PropellerRPM, 94);
    EXPECT_EQ(second.WaypointType, WaypointTypeCode::kStop);
    const Weather& calm = *second.LegWeather;
    // A wind speed of zero is a reading like any other and sets its flag. The swell flags below
    // are false, so callers have to ask the flag, not the value, whether something was given.
    EXPECT_EQ(calm.WindSpeed, 0.0);
    EXPECT_TRUE(calm.HasWindSpeed);
    EXPECT_TRUE(calm.HasPrecipitation);
    EXPECT_FALSE(calm.HasSwellDir);
    EXPECT_FALSE(calm.HasSwellHeight);
    EXPECT_FALSE(calm.HasSwellMeanPeriod);
    EXPECT_EQ(calm.AirPressure, 1011);
    EXPECT_EQ(calm.WindWaveMeanPeriod, 4.5);
}

TEST(RoutingResponse, GoldenFileReadsWithEveryMember) {
    const std::string text = DocumentText(kResponseFile);
    // Reports a file that gave no text here, before the reader could turn it into an end-of-file
    // error.
    ASSERT_FALSE(text.empty());
    const Reading response = ReadWith(&SWRoutingAcceptor_::ReadResponseDocument, text);
    ASSERT_NE(response.root, nullptr) << response.message;
    ExpectGoldenResponse(*response.root);
    const PerformanceWaypoint& first = *response.root->evaluatedRoute->GetWaypoint(0);
    // Reading also links children to their owners. The waypoint's parent is the route itself, and
    // the weather's parent is the waypoint.
    EXPECT_EQ(first.Parent(), response.root->evaluatedRoute.get());
    EXPECT_EQ(first.LegWeather->Parent(), &first);

    // Printed, it reads back to the same members, except a stop read as 0: its flag is not written.
    const std::string printed = Printed(*response.root);
    EXPECT_TRUE(printed.starts_with("<Response><responseID>"));
    const Reading back = ReadWith(&SWRoutingAcceptor_::ReadResponseDocument, printed);
    ASSERT_NE(back.root, nullptr) << back.message;
    ExpectGoldenResponse(*back.root);
    // The print is compared with a second print, not with the file's text: after one pass through
    // the reader and printer, the text must no longer change.
    EXPECT_EQ(Printed(*back.root), printed);
    EXPECT_EQ(Printed(*response.root->Clone()), printed);
}

// Reads every proper prefix of both files, from the empty text to all but the last byte, and wants
// both a null root and an error. The files must therefore end right at the root's closing bracket:
// with a line break after it, the longest prefix would already be a complete document.
TEST(RoutingDocuments, CutAtEveryByteFailsCleanly) {
    for (const char* file : {kRequestFile, kResponseFile}) {
        const std::string text = DocumentText(file);
        ASSERT_FALSE(text.empty());
        for (std::size_t length = 0; length < text.size(); ++length) {
            xmlBStringContext<std::string> context;
            context.AppendText(std::string_view(text).substr(0, length));
            EXPECT_EQ(TheSWRoutingAcceptor.ReadAnyDocument(context), nullptr) << file << " cut at " << length;
            EXPECT_TRUE(context.HasError()) << file << " cut at " << length;
        }
    }
}

// ReadAnyDocument gets no hint about the root and must find the class from the tag name, after
// skipping a declaration or comment in front of it.
TEST(RoutingDocuments, AnyRootByItsName) {
    // These are small documents that must still read. Required children are present but may be
    // empty: a request gets by with requestID, requestType and a route holding ETD and
    // RouteSpeedSetting.
    const std::pair<std::string_view, int> roots[] = {
        {"<CalculationStatusEnum>Idle</CalculationStatusEnum>", CalculationStatusEnum::kTypeCode},
        {"<LegTypeEnum>RL</LegTypeEnum>", LegTypeEnum::kTypeCode},
        {"<OptimizerAccuracyEnum>Low</OptimizerAccuracyEnum>", OptimizerAccuracyEnum::kTypeCode},
        {"<OptimizerGeographicSpreadEnum/>", OptimizerGeographicSpreadEnum::kTypeCode},
        {"<OptimizerPriorityEnum/>", OptimizerPriorityEnum::kTypeCode},
        {"<!-- x --><Request><requestID/><requestType/><route><ETD/><RouteSpeedSetting/></route></Request>",
         Request::kTypeCode},
        {"<RequestTypeEnum>OptimizeRoute</RequestTypeEnum>", RequestTypeEnum::kTypeCode},
        {"<?xml version=\"1.0\"?><Response><responseID/><requestID/><requestType/><status/><ticketID/></Response>",
         Response::kTypeCode},
        {"<Ticket/>", Ticket::kTypeCode},
        {"<WaypointTypeEnum>Stop</WaypointTypeEnum>", WaypointTypeEnum::kTypeCode},
    };
    for (const auto& [text, typeCode] : roots) {
        xmlBStringContext<std::string> context;
        context.AppendText(text);
        const std::unique_ptr<xmlBBase> root = TheSWRoutingAcceptor.ReadAnyDocument(context);
        ASSERT_NE(root, nullptr) << text << ": " << context.ErrorText();
        // The result is a pointer to the common base, so the type code is what shows which class
        // was really made.
        EXPECT_EQ(root->TypeCode(), typeCode);
    }
    // The errors show how names are told apart step by step. After R an e must follow, since
    // Request and Response share it; in Rex the x then fits neither. After C a single name
    // remains, so its whole rest is expected as one string. The numbers in brackets are part of
    // the message and are compared literally, so they must be updated here when the reader's
    // messages change.
    const std::pair<std::string_view, std::string_view> errors[] = {
        {"<Map/>", "Other character expected (196)"},
        {"text", "Other character expected (197)"},
        {"<OptimizerX/>", "Other character expected (193)"},
        {"<Rx/>", "Char expected: e\n"},
        {"<Rex/>", "Other character expected (188)"},
        {"<Calculation/>", "String expected: alculationStatusEnum\n"},
        {"<Optimiser/>", "String expected: ptimizer\n"},
        {"", "Unexpected end of file"},
    };
    for (const auto& [text, message] : errors) {
        xmlBStringContext<std::string> context;
        context.AppendText(text);
        EXPECT_EQ(TheSWRoutingAcceptor.ReadAnyDocument(context), nullptr) << text;
        // MessageOf needs the very text that was read, because it rebuilds the excerpt from it to
        // cut that off the message.
        EXPECT_EQ(MessageOf(context, text), message) << text;
    }
}

// Written just as the printer writes an empty route, with an opening and closing ETD tag and 0.0,
// so texts made from it can be compared directly with prints.
constexpr std::string_view kMinimalRoute = "<route><ETD></ETD><RouteSpeedSetting>0.0</RouteSpeedSetting></route>";

// The attributes go straight after the tag name, so a non-empty argument must begin with its own
// space. The rest lands after the route, where the optional elements belong.
std::string RequestWith(std::string_view attributes, std::string_view rest) {
    return "<Request" + std::string(attributes) + "><requestID>r</requestID><requestType>EvaluateRoute</requestType>" +
           std::string(kMinimalRoute) + std::string(rest) + "</Request>";
}

TEST(RoutingRequest, DocumentEdgeCases) {
    // Everything before the root is kept as the prolog, including the comment, the CR LF and the
    // tab, and is printed again unchanged.
    const Reading prolog = ReadWith(&SWRoutingAcceptor_::ReadRequestDocument,
                                    "<?xml version=\"1.0\"?>\r\n<!-- kept -->\t" + RequestWith("", ""));
    ASSERT_NE(prolog.root, nullptr) << prolog.message;
    EXPECT_EQ(prolog.root->prolog, "<?xml version=\"1.0\"?>\r\n<!-- kept -->\t");
    EXPECT_TRUE(Printed(*prolog.root).starts_with("<?xml version=\"1.0\"?>\r\n<!-- kept -->\t<Request>"));

    // Of the root's attributes, the print keeps xmlns:xsi and drops the other two. Single quotes
    // are accepted on reading, but double quotes are written.
    const Reading other = ReadWith(
        &SWRoutingAcceptor_::ReadRequestDocument,
        RequestWith(" xmlns=\"urn:routing\" xsi:schemaLocation=\"urn:routing r.xsd\" xmlns:xsi='urn:xsi'", ""));
    ASSERT_NE(other.root, nullptr) << other.message;
    EXPECT_EQ(other.root->xmlnsXsi, "urn:xsi");
    EXPECT_TRUE(Printed(*other.root).starts_with("<Request xmlns:xsi=\"urn:xsi\"><requestID>"));

    // An empty evalPoints reads as no positions and disappears from the print, whereas the
    // criteria stay. Whole numbers gain a decimal on printing: 3 becomes 3.0.
    const Reading criteria = ReadWith(&SWRoutingAcceptor_::ReadRequestDocument,
                                      RequestWith("",
                                                  "<evalPoints/><broachCrit><WaveHeight>3</WaveHeight></broachCrit>"
                                                  "<syncRollCrit><WaveLength>120</WaveLength></syncRollCrit>"));
    ASSERT_NE(criteria.root, nullptr) << criteria.message;
    EXPECT_EQ(criteria.root->GetVesselPositionCount(), 0);
    EXPECT_EQ(criteria.root->broachCrit->WaveHeight, 3);
    EXPECT_EQ(criteria.root->syncRollCrit->WaveLength, 120);
    EXPECT_EQ(Printed(*criteria.root), RequestWith("",
                                                   "<broachCrit><WaveHeight>3.0</WaveHeight></broachCrit>"
                                                   "<syncRollCrit><WaveLength>120.0</WaveLength></syncRollCrit>"));

    // Unlike an empty evalPoints, an empty extendedLoadingCondition is printed again. White space
    // between elements is skipped, and empty coordinates read as zero and print as 0.0.
    const Reading points =
        ReadWith(&SWRoutingAcceptor_::ReadRequestDocument,
                 RequestWith("",
                             "<extendedLoadingCondition/><evalPoints> <VesselPosition><X>1</X><Y>2</Y><Z>3</Z>"
                             "</VesselPosition><VesselPosition><X/><Y/><Z/></VesselPosition></evalPoints>"));
    ASSERT_NE(points.root, nullptr) << points.message;
    EXPECT_EQ(points.root->GetVesselPositionCount(), 2);
    EXPECT_NE(Printed(*points.root)
                  .find("<extendedLoadingCondition></extendedLoadingCondition><evalPoints>"
                        "<VesselPosition><X>1.0</X><Y>2.0</Y><Z>3.0</Z></VesselPosition>"
                        "<VesselPosition><X>0.0</X><Y>0.0</Y><Z>0.0</Z></VesselPosition>"
                        "</evalPoints>"),
              std::string::npos);

    // An object with hardly anything set still prints its required elements, here an empty
    // requestType, and leaves out the optional ones.
    Request request;
    request.SetRequestID("a&b<c");
    request.SetRoute(std::make_unique<Route>());
    const std::string printed = Printed(request);
    EXPECT_EQ(printed,
              "<Request><requestID>a&amp;b&lt;c</requestID><requestType></requestType><route><ETD></ETD>"
              "<RouteSpeedSetting>0.0</RouteSpeedSetting></route></Request>");
    const Reading back = ReadWith(&SWRoutingAcceptor_::ReadRequestDocument, printed);
    ASSERT_NE(back.root, nullptr) << back.message;
    EXPECT_EQ(back.root->requestID, "a&b<c");
    EXPECT_EQ(back.root->prolog, std::nullopt);

    // The texts are strings, not views, because RequestWith returns temporaries that would be gone
    // before the loop runs. The cases pin down the fixed order of elements: once optSettings has
    // been read, basicLoadingCondition can no longer follow, so the closing tag is expected. The
    // short form is accepted for inner elements such as requestID but not for the root.
    const std::pair<std::string, std::string_view> cases[] = {
        {RequestWith(" xmlns:xsi=\"a\" xmlns:xsi=\"b\"", ""), "Duplicate attribute: xmlns:xsi"},
        {RequestWith(" xmlns:xsi=a", ""), "Quote expected"},
        {"<Request><requestType>EvaluateRoute</requestType></Request>", "String expected: <requestID\n"},
        {"<Request><requestID/><requestType/></Request>", "String expected: <route\n"},
        {RequestWith("", "<optSettings/><basicLoadingCondition/>"), "String expected: </Request>\n"},
        {RequestWith("", "<broachCrit></syncRollCrit>"), "String expected: </broachCrit>\n"},
        {"<Request/>", "Char expected: >\n"},
        {"<RequestX>", "White space expected after TAG"},
        {"<Response/>", "String expected: <Request\n"},
    };
    for (const auto& [text, message] : cases) {
        // A text that reads without error gives an empty message, so a case that wrongly succeeds
        // fails this comparison as well.
        EXPECT_EQ(ReadWith(&SWRoutingAcceptor_::ReadRequestDocument, text).message, message) << text;
    }
}

TEST(RoutingResponse, DocumentEdgeCases) {
    const std::string minimal =
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<Response a=\"1\"><responseID>s</responseID><requestID>q"
        "</requestID><requestType>EvaluateRoute</requestType><status>CompletedWithError</status><ticketID>t"
        "</ticketID><errorMessage>Route &apos;A&apos; crosses land</errorMessage></Response>";
    const Reading response = ReadWith(&SWRoutingAcceptor_::ReadResponseDocument, minimal);
    ASSERT_NE(response.root, nullptr) << response.message;
    EXPECT_EQ(response.root->status, CalculationStatusCode::kCompletedWithError);
    EXPECT_EQ(response.root->errorMessage, "Route 'A' crosses land");
    EXPECT_FALSE(response.root->evaluatedRoute);
    // The expected print is the input without its declaration and attribute: the cut starts at the
    // root tag, whose first 9 characters are kept, and the next 6, a space and a="1", are removed.
    // The apostrophes must be written as entities again.
    EXPECT_EQ(Printed(*response.root), minimal.substr(minimal.find("<Response")).replace(9, 6, ""));

    // The five required elements print even when unset, the error message and route do not. The
    // check below makes sure that such a print is accepted by the reader.
    Response empty;
    EXPECT_EQ(Printed(empty),
              "<Response><responseID></responseID><requestID></requestID><requestType></requestType>"
              "<status></status><ticketID></ticketID></Response>");
    EXPECT_NE(ReadWith(&SWRoutingAcceptor_::ReadResponseDocument, Printed(empty)).root, nullptr);

    // Order matters here too: requestType comes before status, and errorMessage before
    // evaluatedRoute. An unknown status such as Stopped is reported as a missing closing tag,
    // although an empty status is accepted.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<Response><responseID/><requestID/><status>Idle</status><requestType/><ticketID/></Response>",
         "String expected: <requestType\n"},
        {"<Response><requestID/></Response>", "String expected: <responseID\n"},
        {"<Response><responseID/><requestID/><requestType/><status>Stopped</status><ticketID/></Response>",
         "String expected: </status>\n"},
        {"<Response><responseID/><requestID/><requestType/><status/><ticketID/><evaluatedRoute/><errorMessage/>"
         "</Response>",
         "String expected: </Response>\n"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_EQ(ReadWith(&SWRoutingAcceptor_::ReadResponseDocument, text).message, message) << text;
    }
}

}  // namespace
}  // namespace kestrova::routing
