/*
 * Carries one request at a time from the order to the listed forecast files. Init opens the link
 * and restores what an earlier run left, RequestSubscription or RequestData sends an order, and
 * TimerMethod polls the link for the answer. A finished data answer passes through TakeIn,
 * DescribeTakenIn and CreateInfoFromRequest45 into WeatherFiles. RequestPending and
 * IsSubscriptionRequest say which order is open; TimerMethod only reports the end through its
 * argument, and its caller must clear them. Notes in the DCAM folder let the next start finish a
 * take-in that was cut short.
 */
#include "datacentre/weather_dl_manager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <algorithm>

#include "core/chart_sdk.h"
#include "datacentre/download_files.h"
#include "datacentre/reply_file.h"
#include "platform/clock.h"

namespace kestrova {
namespace {

using namespace download_result;

// What the link's events answer when they cannot be handled.
constexpr int kMemberNotFound = static_cast<int>(0x80020003U);
// The top bit makes this negative as an int, so it reads as a failure wherever a result is tested
// with "< 0".
constexpr int kParamNotFound = static_cast<int>(0x80020004U);
constexpr int kTypeMismatch = static_cast<int>(0x80020005U);

constexpr QLatin1String kForecastSuffix(".prognosis.grb");
constexpr QLatin1String kCycloneSuffix(".cyclones.xml");
/// A data file's base name is a 19-character time stamp, a separator, then the product's name.
constexpr int kStampLength = 20;

QString WithSeparator(const QString& folder) {
    return folder.endsWith('/') ? folder : folder + '/';
}

/// The text after the link's leading character.
std::string WithoutLead(const std::string& text) {
    // The empty case is kept apart because substr(1) on an empty string throws.
    return text.empty() ? text : text.substr(1);
}

bool IsDataFileName(const QString& name) {
    return name.contains(kForecastSuffix) || name.contains(kCycloneSuffix);
}

// Gives the name that a data file and its .winfo description share. CreateInfoFromRequest45 writes
// the description under it and DescriptionFileOf finds it again by it, so a change here cuts
// existing descriptions off from their data files.
QString BaseNameOf(QString name) {
    name.remove(kForecastSuffix);
    name.remove(kCycloneSuffix);
    return name;
}

/// A downloaded data file found on disk.
struct WeatherDataFile {
    QString FileName;
    QDateTime FileDate;
    QString ProductName;
    QString BaseName;
};

}  // namespace

WeatherDLManager::WeatherDLManager(const Clock& clock, QString program_folder, QString system_id,
                                   DataCentreLinkFactory make_link)
    : clock_(clock),
      program_folder_(std::move(program_folder)),
      system_id_(std::move(system_id)),
      make_link_(std::move(make_link)) {
    Config.SetDefaults();
    ResponseState.Clear();
    SentRequest.Clear();
}

// Does nothing more when SavePendingRequests has already run or Init never got as far as setting
// Initialized.
WeatherDLManager::~WeatherDLManager() {
    SavePendingRequests();
}

// Builds the text from the code and the link's own description, so it has to be called while the
// link is still held; after ReleaseLink the description is empty.
int WeatherDLManager::Fail(int code) {
    return Fail(code, ComErrorText(code, DCAMControl ? DCAMControl->ErrorDescription() : QString()));
}

int WeatherDLManager::Fail(int code, const QString& text) {
    LastError = text;
    return code;
}

// The handler captures this object, so it is taken off before the link is destroyed and no event
// can call back during the teardown. May be called when there is no link.
void WeatherDLManager::ReleaseLink() {
    if (DCAMControl) DCAMControl->SetEventHandler({});
    DCAMControl.reset();
}

// Run before each new order, so that NewWeatherFiles lists only what the current request brought
// and no old state is taken for its answer.
void WeatherDLManager::ResetRecords() {
    ResponseState.Clear();
    SubRequest = WeatherSubRequest{};
    SentRequest.Clear();
    NewWeatherFiles.clear();
}

// Works in a fixed order: link, configuration, stored order, descriptions, cut take-in. A failure
// in the first two releases the link and leaves Initialized false, so Init can be called again;
// once it is true a further call returns kOk at once.
int WeatherDLManager::Init() {
    if (Initialized) return kOk;
    int result = kOk;
    try {
        WeatherFolder = QDir(program_folder_).filePath(QStringLiteral("Weather"));
        const QString data_folder = WeatherFolder + QStringLiteral("/DCAM");
        if (system_id_.isEmpty()) {
            result = Fail(kFail, QStringLiteral("C-Map System ID could not be located!"));
        } else if (DCAMControl = make_link_ ? make_link_() : nullptr; !DCAMControl) {
            result = Fail(kFail, ComErrorText(kFail));
        } else {
            // Connected before Initialize, so that the link's events reach us during that call too.
            DCAMControl->SetEventHandler([this](int event, std::span<DataCentreEventArgument> arguments) {
                return HandleEvent(event, arguments);
            });
            if (const int code = DCAMControl->Initialize(system_id_, data_folder, SoftwareName, SoftwareVersion);
                code < 0) {
                // Fail reads the link's error description, so it comes before the release.
                result = Fail(code);
                ReleaseLink();
            } else if (!Config.LoadFromFile(data_folder + QStringLiteral("/configuration.xml"))) {
                std::string text;
                if (const int got = DCAMControl->GetConfiguration(text); got < 0) {
                    result = Fail(got);
                } else if (!Config.LoadFromXml(WithoutLead(text))) {
                    // Reached only when neither the saved file nor the link's text gave a
                    // configuration.
                    result = Fail(kFail, QStringLiteral("Could not load configuration.xml"));
                }
                if (result != kOk) ReleaseLink();
            }
        }
        if (result == kOk) {
            Subscription.LoadFromFile(WeatherFolder + QStringLiteral("/Subscription/Subscription.xml"));
            IsSubscriptionRequest = RequestPending = false;
            const QString stored_sub = data_folder + QStringLiteral("/Stored_SubReq.xml");
            const QString stored_data = data_folder + QStringLiteral("/Stored_Req.xml");
            // A stored order is deleted as soon as it is loaded: from then on it lives in memory,
            // and SavePendingRequests writes it again at the next switch-off. A file that does not
            // load stays where it is, and nothing is pending because of it.
            if (QFileInfo::exists(stored_sub) && SubRequest.LoadFromFile(stored_sub)) {
                IsSubscriptionRequest = RequestPending = true;
                QFile::remove(stored_sub);
            } else if (QFileInfo::exists(stored_data) && SentRequest.LoadFromFile(stored_data)) {
                // Until the first peek brings a state, the order itself stands in for it.
                ResponseState = SentRequest;
                RequestPending = true;
                QFile::remove(stored_data);
            }
            Initialized = true;
            // The descriptions must be in WeatherFiles before FinishCutTakeIn runs, because it
            // looks for data files that none of them names.
            result = LoadInfoFiles();
            // The take-in is finished even when loading the descriptions failed, but the first
            // failure is the one returned.
            if (const int finished = FinishCutTakeIn(); result == kOk) result = finished;
        }
    } catch (...) {
        ReleaseLink();
        result = Fail(kFail, QStringLiteral("Exception occurred in Init."));
    }
    if (result == kFail && LastError.isEmpty()) LastError = QStringLiteral("Unspecified error in Init.");
    return result;
}

int WeatherDLManager::SetConfig() {
    if (!Ready()) return Fail(kNotReady, ComErrorText(kNotReady));
    try {
        if (!Config.Loaded) return Fail(kFail, QStringLiteral("Configuration.xml has not been loaded."));
        std::string text;
        if (!Config.SaveToXml(text)) return Fail(kFail, QStringLiteral("Could not generate Configuration XML data."));
        // The link gets the configuration before the disk does. If it refuses, the saved file
        // keeps the old settings and the next start loads those.
        if (const int code = DCAMControl->SetConfiguration(text); code < 0) return Fail(code);
        if (!Config.SaveToFile(WeatherFolder + QStringLiteral("/DCAM/configuration.xml"))) {
            return Fail(kFail, QStringLiteral("Could not save configuration.xml changes."));
        }
        return kOk;
    } catch (...) {
        return Fail(kFail, QStringLiteral("Exception occurred in SetConfig."));
    }
}

// Writes at most one open order to disk, then lets the link go. The destructor calls this, and an
// exception leaving a destructor would end the program, so everything thrown is swallowed here.
void WeatherDLManager::SavePendingRequests() {
    if (!Initialized) return;
    try {
        // LoadInfoFiles appends to this list; without the clearing, a second Init on the same
        // object would list each description twice.
        WeatherFiles.clear();
        if (IsSubscriptionRequest) {
            WeatherSubRequest copy = SubRequest;
            (void)copy.SaveToFile(WeatherFolder + QStringLiteral("/DCAM/Stored_SubReq.xml"), &clock_);
        } else if (RequestPending) {
            WeatherRequest copy = SentRequest;
            (void)copy.SaveToFile(WeatherFolder + QStringLiteral("/DCAM/Stored_Req.xml"), &clock_);
        }
        ReleaseLink();
        Initialized = false;
    } catch (...) {
    }
}

// Sends a subscription order built from a freshly blanked SubRequest. The flags are set only once
// the link has accepted it, so after a failed send nothing is pending, though the old records,
// notes and subscription files are already gone.
int WeatherDLManager::RequestSubscription() {
    if (!Ready()) return Fail(kNotReady, ComErrorText(kNotReady));
    if (RequestPending) return Fail(kBusy, ComErrorText(kBusy));
    try {
        ResetRecords();
        ForgetTakeIn();
        DeleteSubscriptionXmlFiles(WeatherFolder + QStringLiteral("/Subscription"));
        std::string text;
        if (!SubRequest.MakeXml(text, &clock_)) {
            return Fail(kFail, QStringLiteral("Could not generate subscription request xml data."));
        }
        if (const int code = DCAMControl->SendRequest(text); code < 0) return Fail(code);
        RequestPending = IsSubscriptionRequest = true;
        return kOk;
    } catch (...) {
        return Fail(kFail, QStringLiteral("Exception occurred in RequestSubscription."));
    }
}

// Keeps its own copy of the order: TimerMethod compares the answer's Id with it and
// CreateInfoFromRequest45 takes the products and areas from it. The argument must not refer to
// this object's SentRequest or ResponseState, since ResetRecords clears both before the copy is
// made.
int WeatherDLManager::RequestData(const WeatherRequest& request) {
    if (!Ready()) return Fail(kNotReady, ComErrorText(kNotReady));
    if (RequestPending) return Fail(kBusy, ComErrorText(kBusy));
    try {
        ResetRecords();
        SentRequest = request;
        std::string text;
        if (!SentRequest.MakeXml(text, &clock_)) {
            return Fail(kFail, QStringLiteral("Could not generate data request xml data."));
        }
        // Notes of an earlier order go before the new one is sent. A state note left behind would
        // later be paired with this order's request note and be read as a take-in that had begun.
        ForgetTakeIn();
        if (const int code = DCAMControl->SendRequest(text); code < 0) return Fail(code);
        RequestPending = true;
        IsSubscriptionRequest = false;
        // Kept until the answer is taken in, so that an answer delivered before a stop is taken in at the next
        // start. The order itself is kept over a switch-off only (Stored_Req.xml).
        (void)SentRequest.SaveToFile(TakeInNote(false));
        return kOk;
    } catch (...) {
        return Fail(kFail, QStringLiteral("Exception occurred in RequestData."));
    }
}

int WeatherDLManager::ContinueRequest() {
    if (!Ready()) return Fail(kNotReady, ComErrorText(kNotReady));
    if (!RequestPending) return kNothingNew;
    try {
        // A failure here leaves the order pending, so the call can be repeated.
        if (const int code = DCAMControl->Continue(); code < 0) return Fail(code);
        return kOk;
    } catch (...) {
        return Fail(kFail, QStringLiteral("Exception occurred in ContinueRequest."));
    }
}

// Hands a loaded reply file to the link and polls at once, so the result is that of TimerMethod.
// The order stays open when the reply shows less than 100 percent.
int WeatherDLManager::ContinueRequest(const QString& reply_file) {
    if (!Ready()) return Fail(kNotReady, ComErrorText(kNotReady));
    if (!RequestPending) return kNothingNew;
    if (!QFileInfo(reply_file).isFile()) return Fail(kInvalidArg, ComErrorText(kInvalidArg));
    try {
        if (const int code = DCAMControl->ContinueWithFile(reply_file); code < 0) return Fail(code);
        // Starts as true because TimerMethod can return without setting it, for instance on an
        // exception; the order then stays open.
        bool still_pending = true;
        const int result = TimerMethod(still_pending);
        if (!still_pending) IsSubscriptionRequest = RequestPending = false;
        return result;
    } catch (...) {
        return Fail(kFail, QStringLiteral("Exception occurred in ContinueRequest."));
    }
}

int WeatherDLManager::CancelRequest() {
    if (!Ready()) return Fail(kNotReady, ComErrorText(kNotReady));
    if (!RequestPending) return kNothingNew;
    try {
        std::string text;
        const bool built =
            IsSubscriptionRequest ? SubRequest.MakeXml(text, &clock_) : SentRequest.MakeXml(text, &clock_);
        if (!built)
            return Fail(kFail, QStringLiteral("Failed to create subscription request string in CancelRequest."));
        // No folder is given, as nothing is to be delivered. The notes and flags are cleared only
        // after the link has agreed, so a failed cancel leaves the order as it was.
        if (const int code = DCAMControl->GetResponse(text, std::nullopt); code < 0) return Fail(code);
        ForgetTakeIn();
        IsSubscriptionRequest = RequestPending = false;
        return kOk;
    } catch (...) {
        return Fail(kFail, QStringLiteral("Exception occurred in CancelRequest."));
    }
}

// One poll of the link. While the answer is incomplete the state is read into SubRequest or
// ResponseState, so a caller can see the progress; at 100 percent the answer is fetched. With
// Percentage 99 still_pending stays true, with 100 it turns false even if fetching then fails. The
// argument is left alone when the manager is not ready.
int WeatherDLManager::TimerMethod(bool& still_pending) {
    if (!Ready()) return Fail(kNotReady, ComErrorText(kNotReady));
    if (!RequestPending) {
        still_pending = false;
        return kOk;
    }
    try {
        std::string peeked;
        const int peek = DCAMControl->PeekResponse(peeked);
        if (peek == kTransport) {
            // The data centre could not be reached: the order stands, and ContinueRequest takes it up again.
            still_pending = true;
            return Fail(peek);
        }
        // Any failure other than kTransport ends the order. The transport case must therefore be
        // tested first, or a lost connection would end it too.
        if (peek < 0) {
            still_pending = false;
            return Fail(peek);
        }
        if (peek == kNothingNew) {
            still_pending = true;
            return kNothingNew;
        }
        std::string state = WithoutLead(peeked);
        if (IsSubscriptionRequest) {
            if (!SubRequest.ReadXml(state)) {
                still_pending = false;
                // A state that cannot be read would come back at each poll, so the answer is
                // fetched without a folder and the order ends.
                if (const int code = DCAMControl->GetResponse(peeked, std::nullopt); code < 0) return Fail(code);
                return Fail(kFail, QStringLiteral("Error parsing response peek."));
            }
            if (SubRequest.Percentage < 100) {
                still_pending = true;
                return kOk;
            }
            still_pending = false;
            if (const int code = DCAMControl->GetResponse(peeked, WeatherFolder + QStringLiteral("/Subscription"));
                code < 0) {
                return Fail(code);
            }
            std::string response = WithoutLead(peeked);
            // The fetched text replaces the peeked one, so SubRequest ends up holding the final
            // document.
            if (!SubRequest.ReadXml(response))
                return Fail(kFail, QStringLiteral("Could not parse GetResponse xml data."));
            return kOk;
        }
        if (!ResponseState.ReadXml(state)) {
            still_pending = false;
            if (const int code = DCAMControl->GetResponse(peeked, std::nullopt); code < 0) return Fail(code);
            return Fail(kFail, QStringLiteral("Error parsing respone peek."));
        }
        // A state with another Id belongs to a different order. It is passed over and the wait
        // goes on, or foreign files would be described with this order's products.
        if (ResponseState.Id != SentRequest.Id) {
            still_pending = true;
            return kNothingNew;
        }
        if (ResponseState.Percentage < 100) {
            still_pending = true;
            return kOk;
        }
        still_pending = false;
        return TakeIn(peeked);
    } catch (...) {
        return Fail(kFail, QStringLiteral("Exception occurred in TimerMethod."));
    }
}

// Names the two notes of a take-in: false is the order, written by RequestData, and true is the
// state, written by TakeIn. The order alone means that no recorded take-in had begun; both
// together mean that files may already have been moved into the weather folder. FinishCutTakeIn
// decides by this.
QString WeatherDLManager::TakeInNote(bool state) const {
    return WeatherFolder + (state ? QStringLiteral("/DCAM/TakeIn_State.xml") : QStringLiteral("/DCAM/TakeIn_Req.xml"));
}

void WeatherDLManager::ForgetTakeIn() const {
    QFile::remove(TakeInNote(false));
    QFile::remove(TakeInNote(true));
}

// Moves a finished answer from the link into the weather folder and has it described. It needs
// ResponseState and SentRequest set to the same request, since the first is written as the note
// and the second supplies the products. A failed fetch or an unreadable answer drops both notes,
// so the next start does not try it again.
int WeatherDLManager::TakeIn(std::string& peeked) {
    // From here the answer leaves the link: the state beside the request's note says so. Where it cannot be
    // written (a full disk) the take-in goes on without it.
    if (!ResponseState.SaveToFile(TakeInNote(true))) QFile::remove(TakeInNote(true));
    if (const int code = DCAMControl->GetResponse(peeked, WeatherFolder); code < 0) {
        ForgetTakeIn();
        return Fail(code);
    }
    std::string response = WithoutLead(peeked);
    if (!ResponseState.ReadXml(response)) {
        ForgetTakeIn();
        return Fail(kFail, QStringLiteral("Could not parse GetResponse xml data."));
    }
    return DescribeTakenIn();
}

// Last step of a take-in, shared by a normal answer and one resumed at the start. The inner
// function lets each of its results pass through ForgetTakeIn, and the notes go only after the
// descriptions are written: a stop in between leaves them for FinishCutTakeIn.
int WeatherDLManager::DescribeTakenIn() {
    const int result = [this] {
        // A request that the data centre ended with its error brought no forecast: describing the newest file
        // of the model would list a file of an earlier download as this request's.
        if (!ResponseState.Error.isEmpty()) return Fail(kFail, ResponseState.Error);
        DeleteSubscriptionXmlFiles(WeatherFolder);
        if (const int code = CreateInfoFromRequest45(); code < 0) {
            return Fail(code, QStringLiteral("Error creating .winfo for downloaded weather files."));
        }
        return kOk;
    }();
    ForgetTakeIn();
    return result;
}

// Tells whether a data file lies in the weather folder that no entry of WeatherFiles names. Paths
// are compared as text, which works because CreateInfoFromRequest45 builds the stored path the
// same way, with filePath on WeatherFolder.
bool WeatherDLManager::HasUndescribedDataFiles() const {
    const QDir folder(WeatherFolder);
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    return std::any_of(names.begin(), names.end(), [&](const QString& name) {
        const QString path = folder.filePath(name);
        return IsDataFileName(name) &&
               std::none_of(WeatherFiles.begin(), WeatherFiles.end(),
                            [&path](const WeatherFileInfo& file) { return file.FileName == path; });
    });
}

// Resumes a data answer that a stop interrupted. If the link still holds the finished answer, it
// is taken in afresh; if not, but the state note exists, the files already moved are described;
// otherwise the notes are dropped. Having nothing to resume is no failure and returns kOk.
int WeatherDLManager::FinishCutTakeIn() {
    if (!QFileInfo::exists(TakeInNote(false))) return kOk;
    WeatherRequest sent;
    // A restored order is followed by TimerMethod in the usual way, so the note is not needed
    // beside it.
    if (RequestPending || !sent.LoadFromFile(TakeInNote(false))) {
        ForgetTakeIn();
        return kOk;
    }
    // The link still holds the answer when the stop came before all of it was moved.
    std::string peeked;
    if (DCAMControl->PeekResponse(peeked) == kOk) {
        WeatherRequest delivered;
        // The held answer counts only if it is readable, has the noted Id and is complete.
        // Anything less falls through to the state note below.
        if (std::string state = WithoutLead(peeked);
            delivered.ReadXml(state) && delivered.Id == sent.Id && delivered.Percentage >= 100) {
            SentRequest = sent;
            ResponseState = delivered;
            return TakeIn(peeked);
        }
    }
    // Otherwise an order that had not been delivered is forgotten, as after any stop. One whose files had all been
    // moved has those that no description names yet described now; the stop may also have come after the last.
    WeatherRequest state;
    if (!state.LoadFromFile(TakeInNote(true))) {
        ForgetTakeIn();
        return kOk;
    }
    SentRequest = sent;
    ResponseState = state;
    // Without an error and with no undescribed file, the stop came after the last description, and
    // describing again would report a failure for a finished request. A state with an error goes
    // on, so that its text is still reported.
    if (ResponseState.Error.isEmpty() && !HasUndescribedDataFiles()) {
        ForgetTakeIn();
        return kOk;
    }
    return DescribeTakenIn();
}

// Newest first; entries with equal SendTime keep their order. The index given to DeleteWeatherFile
// counts in this order, so an index from before a sort may point to another file.
void WeatherDLManager::SortWeatherFiles() {
    std::stable_sort(WeatherFiles.begin(), WeatherFiles.end(),
                     [](const WeatherFileInfo& a, const WeatherFileInfo& b) { return a.SendTime > b.SendTime; });
}

int WeatherDLManager::LoadInfoFiles() {
    try {
        const QDir folder(WeatherFolder + QStringLiteral("/winfo"));
        const QStringList names =
            folder.entryList({QStringLiteral("*.winfo")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& name : names) {
            WeatherFileInfo info;
            // A description that cannot be read is left out and does not fail the start.
            if (info.LoadFromFile(folder.filePath(name))) WeatherFiles.push_back(std::move(info));
        }
        if (!names.isEmpty()) SortWeatherFiles();
        return kOk;
    } catch (...) {
        return Fail(kFail, QStringLiteral("Exception occurred in LoadInfoFiles."));
    }
}

// Writes a .winfo description for the data files of the current answer by matching file names to
// the ordered products. It returns kFail when nothing could be described, and also when one
// description could not be written; those written before that one stay listed.
int WeatherDLManager::CreateInfoFromRequest45() {
    if (!Ready()) return Fail(kNotReady, ComErrorText(kNotReady));
    try {
        const QDir folder(WeatherFolder);
        const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        if (entries.isEmpty()) return kFail;
        std::vector<WeatherDataFile> candidates;
        for (const QFileInfo& entry : entries) {
            const QString name = entry.fileName();
            if (!IsDataFileName(name)) continue;
            const QString path = folder.filePath(name);
            const bool registered = std::any_of(WeatherFiles.begin(), WeatherFiles.end(),
                                                [&path](const WeatherFileInfo& file) { return file.FileName == path; });
            if (registered) continue;
            const QString base = BaseNameOf(name);
            if (base.size() <= kStampLength + 1) continue;
            // The product's name starts at position 20: 19 stamp characters, a separator and
            // "Wind" make a base of 24 characters, of which mid(20) leaves "Wind".
            candidates.push_back({path, entry.lastModified(), base.mid(kStampLength), base});
        }
        if (candidates.empty()) return kFail;
        // Oldest first, so that the search from the back below meets the newest file of a product
        // first.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const WeatherDataFile& a, const WeatherDataFile& b) { return a.FileDate < b.FileDate; });
        int registered = 0;
        bool failed = false;
        for (const WeatherRequestProduct& product : SentRequest.Products) {
            const auto subscribed = Subscription.Products.find(product.ProductId);
            // The files carry the model's name and the order only its id, so a product absent from
            // the subscription cannot be matched.
            if (subscribed == Subscription.Products.end()) continue;
            const WeatherSub_Product& model = subscribed->second;
            const auto newest =
                std::find_if(candidates.rbegin(), candidates.rend(),
                             [&model](const WeatherDataFile& file) { return file.ProductName == model.Name; });
            if (newest == candidates.rend()) continue;
            // Copied out because the erase below invalidates the iterator.
            const WeatherDataFile file = *newest;
            // A reverse iterator's base() lies one element further on, hence the step: with files
            // a, b, c and newest at b, newest.base() is c and next(newest).base() is b. Taking the
            // file out keeps a second product of the same name from describing it again.
            candidates.erase(std::next(newest).base());
            WeatherFileInfo info;
            info.FileName = file.FileName;
            info.Name = model.Name;
            info.Description = model.Description;
            info.SendTime = ResponseState.SendTime;
            info.StartDate = ResponseState.StartDate;
            info.Period = product.Period;
            info.TimeStep = product.TimeStep;
            info.North = product.North;
            info.South = product.South;
            info.West = product.West;
            info.East = product.East;
            for (const int id : product.ObjectIds) {
                if (const auto object = model.Objects.find(id); object != model.Objects.end()) {
                    info.Objects.push_back(object->second);
                }
            }
            QDir().mkpath(WeatherFolder + QStringLiteral("/winfo"));
            if (!info.SaveToFile(WeatherFolder + QStringLiteral("/winfo/") + file.BaseName +
                                 QStringLiteral(".winfo"))) {
                LastError = QStringLiteral("Failed to generate .winfo file xml data for downloaded model.");
                failed = true;
                break;
            }
            // The copy has to come before the move in the next line, which empties info.
            WeatherFiles.push_back(info);
            NewWeatherFiles.push_back(std::move(info));
            ++registered;
        }
        if (registered == 0) return kFail;
        SortWeatherFiles();
        // A forecast that could not be described would stay on disk unlisted: that is no success.
        return failed ? kFail : kOk;
    } catch (...) {
        return Fail(kFail, QStringLiteral("Exception occurred in CreateInfoFromRequest45."));
    }
}

// Tells whether a path names a data file lying directly in the weather folder. Canonical paths
// resolve links and "..", so "Weather/../other/x" fails the comparison, and so does a file in a
// subfolder. A missing weather folder has an empty canonical path and is ruled out separately.
bool WeatherDLManager::IsInsideWeatherFolders(const QString& path) const {
    const QFileInfo file(path);
    const QString folder = QFileInfo(WeatherFolder).canonicalFilePath();
    return file.isFile() && !folder.isEmpty() && QFileInfo(file.canonicalFilePath()).absolutePath() == folder &&
           IsDataFileName(file.fileName());
}

// An entry with an empty FileName never counts as loaded, even when LoadedForecast answers with an
// empty string. Below version 500, or without the callback, no file counts as loaded and deletion
// is not held back.
bool WeatherDLManager::IsLoadedForecast(const WeatherFileInfo& file) const {
    return ChartSdkVersion >= 500 && LoadedForecast && !file.FileName.isEmpty() && LoadedForecast() == file.FileName;
}

QString WeatherDLManager::DescriptionFileOf(const WeatherFileInfo& file) const {
    return WeatherFolder + QStringLiteral("/winfo/") + BaseNameOf(QFileInfo(file.FileName).fileName()) +
           QStringLiteral(".winfo");
}

int WeatherDLManager::DeleteWeatherFile(unsigned index) {
    if (!Ready()) return Fail(kNotReady, ComErrorText(kNotReady));
    if (WeatherFiles.empty()) return Fail(kAbort, QStringLiteral("No weather files are present!"));
    if (index >= WeatherFiles.size()) return Fail(kInvalidArg, ComErrorText(kInvalidArg));
    try {
        // A copy, since the file name is still needed after other steps and must not hang on the
        // list entry that is erased below.
        const WeatherFileInfo file = WeatherFiles[index];
        const auto entry = std::find_if(WeatherFiles.begin(), WeatherFiles.end(),
                                        [&file](const WeatherFileInfo& f) { return f.FileName == file.FileName; });
        if (IsLoadedForecast(*entry)) {
            return Fail(kFail, QStringLiteral("Cannot delete the currently loaded weather data file."));
        }
        // A description names its own data file: one that lies elsewhere is never deleted.
        const bool data_deleted = IsInsideWeatherFolders(file.FileName) && QFile::remove(file.FileName);
        const bool description_deleted = QFile::remove(DescriptionFileOf(file));
        WeatherFiles.erase(entry);
        if (!data_deleted) return Fail(kFail, QStringLiteral("Failed to erase weather data file!"));
        if (!description_deleted) return Fail(kFail, QStringLiteral("Failed to erase weather info file!"));
        return kOk;
    } catch (...) {
        return Fail(kFail, QStringLiteral("Exception occurred in DeleteWeatherFile."));
    }
}

// Deletes the files sent more than max_age_days ago: with a limit of 7, an age of exactly 7 days
// stays and 7.5 goes. One failure does not stop the loop; it goes on and returns kFail at the end,
// with deleted counting only the entries whose two files both went.
int WeatherDLManager::DeleteOldWeatherFiles(double max_age_days, int& deleted) {
    if (!Ready()) return Fail(kNotReady, ComErrorText(kNotReady));
    if (WeatherFiles.empty()) return Fail(kAbort, QStringLiteral("No weather files are present!"));
    try {
        deleted = 0;
        const QDateTime utc = clock_.Utc();
        const DayCount now = ToDayCount(utc.addSecs(QTimeZone::systemTimeZone().daylightTimeOffset(utc)));
        bool failed = false;
        for (auto entry = WeatherFiles.begin(); entry != WeatherFiles.end();) {
            // The forecast on the chart stays, whatever its age, and counts as no failure.
            if (now - entry->SendTime <= max_age_days || IsLoadedForecast(*entry)) {
                ++entry;
                continue;
            }
            const bool data_deleted = IsInsideWeatherFolders(entry->FileName) && QFile::remove(entry->FileName);
            const bool description_deleted = QFile::remove(DescriptionFileOf(*entry));
            if (data_deleted && description_deleted) {
                ++deleted;
            } else {
                failed = true;
            }
            // An entry whose description is still on disk would be loaded again at the next start,
            // so it stays listed. If only the data file could not be removed, the entry goes but
            // still counts as a failure.
            entry = description_deleted ? WeatherFiles.erase(entry) : std::next(entry);
        }
        if (failed) return Fail(kFail, QStringLiteral("Failed to delete one or more files."));
        return kOk;
    } catch (...) {
        return Fail(kFail, QStringLiteral("Exception occurred in DeleteOldWeatherFiles."));
    }
}

// Answers the link's questions by writing through the pointers in the arguments. An argument of
// the wrong type gives kTypeMismatch and a null pointer kInvalidArg, in both cases with nothing
// written.
int WeatherDLManager::HandleEvent(int event, std::span<DataCentreEventArgument> arguments) {
    // Only a notice may come without arguments; the cases below rely on this when they read
    // arguments[0].
    if (event != static_cast<int>(DataCentreEvent::kNotice) && arguments.empty()) return kParamNotFound;
    switch (static_cast<DataCentreEvent>(event)) {
        case DataCentreEvent::kNotice: return kOk;
        case DataCentreEvent::kRequestFileName: {
            QString* const* proposed = std::get_if<QString*>(&arguments[0]);
            if (!proposed) return kTypeMismatch;
            if (!*proposed) return kInvalidArg;
            // Only the last part of the proposed path is kept, as the folder is chosen here:
            // "a/b/Order.xml" with the dialog's folder "D:/Mail" becomes "D:/Mail/Order.xml", or
            // lands in the program folder if "D:/Mail" does not exist.
            QString name = QFileInfo(**proposed).fileName();
            if (name.isEmpty()) name = QStringLiteral("Request.xml");
            QString folder = Dialog ? Dialog->RequestFolder() : QString();
            if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = program_folder_;
            **proposed = WithSeparator(folder) + name;
            return kOk;
        }
        case DataCentreEvent::kSendFolder:
        case DataCentreEvent::kReceivedFolder: {
            QString* const* folder = std::get_if<QString*>(&arguments[0]);
            if (!folder) return kTypeMismatch;
            if (!*folder) return kInvalidArg;
            const bool send = static_cast<DataCentreEvent>(event) == DataCentreEvent::kSendFolder;
            **folder = WeatherFolder + (send ? QStringLiteral("/Send") : QStringLiteral("/Received"));
            return kOk;
        }
        case DataCentreEvent::kRequestFileSaved: {
            if (arguments.size() < 2) return kTypeMismatch;
            const QString* path = std::get_if<QString>(&arguments[0]);
            if (!path || !std::holds_alternative<QString>(arguments[1])) return kTypeMismatch;
            // Without a dialog, or with an empty path, there is nothing to show and the event
            // still counts as handled.
            if (Dialog && !path->isEmpty()) {
                const QFileInfo file(*path);
                Dialog->RequestFileSaved(file.fileName(), WithSeparator(file.absolutePath()));
            }
            return kOk;
        }
    }
    return kMemberNotFound;
}

}  // namespace kestrova
