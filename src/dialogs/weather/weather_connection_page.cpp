/*
 * Shows the manager's download configuration in controls and writes the edited values back.
 * LoadConnectionPage fills the controls and has to run before a save, because the constructor
 * gives them no values. A configuration that the controls cannot express locks the page: a text
 * takes the place of the common panel and Save is disabled. The panels' visibility steers the
 * saving too, as proxy settings are taken only from panels that are not hidden.
 */
#include "dialogs/weather/weather_connection_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "datacentre/weather_dl_manager.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kDefaultTimeout = 30;
constexpr int kDefaultAttachment = 1000;
constexpr int kDefaultProxyPort = 3128;
// The proxy codes have a gap: the buttons stand for 0, 1 and 3, and a stored 2 counts as
// unsupported.
constexpr int kProxyManual = 3;

/// A whole decimal integer, or the fallback.
int WholeNumber(const QString& text, int fallback) {
    bool ok = false;
    // " 45 " gives 45; an empty field, "4.5" or a number too large for an int clears ok and gives
    // the fallback.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : fallback;
}

}  // namespace

WeatherConnectionPage::WeatherConnectionPage(WeatherDLManager* manager, std::function<void()> show_last_error)
    : manager_(manager), show_last_error_(std::move(show_last_error)) {
    internet_ = MakeRadioButton("WDCrgpProtocol0", "Internet");
    email_ = MakeRadioButton("WDCrgpProtocol1", "E-Mail");
    auto* protocol = MakeSection("WDCrgpProtocol", "Communication Type", Row({internet_, email_, kStretch}));
    // The order matters: button i stands for Host i + 1.
    hosts_ = {MakeRadioButton("WDCrgpHost0", "Europe"), MakeRadioButton("WDCrgpHost1", "Americas"),
              MakeRadioButton("WDCrgpHost2", "Asia")};
    auto* host = MakeSection("WDCrgpHost", "Connect To Server", Row({hosts_[0], hosts_[1], hosts_[2]}));
    timeout_ = Named<QLineEdit>("WDCledTimeout");
    attachment_size_ = Named<QLineEdit>("WDCledAttSize");
    common_panel_ = Named<QWidget>("WDCpnlCommon");
    common_panel_->setLayout(Column({protocol, host,
                                     Form({{MakeLabel("WDClblTimeout", "Connection Timeout  (s)"), timeout_},
                                           {MakeLabel("WDClblAttSize", "Max Attachment Size (kb)"), attachment_size_}}),
                                     kStretch}));

    proxy_types_ = {MakeRadioButton("WDCrgpProxyType0", "Auto"), MakeRadioButton("WDCrgpProxyType1", "Direct"),
                    MakeRadioButton("WDCrgpProxyType2", "Manual")};
    auto* proxy_type =
        MakeSection("WDCrgpProxyType", "HTTP Proxy Server", Row({proxy_types_[0], proxy_types_[1], proxy_types_[2]}));
    proxy_server_ = Named<QLineEdit>("WDCledProxyServer");
    proxy_port_ = Named<QLineEdit>("WDCledProxyPort");
    proxy_manual_ = MakeCheckBox("WDCchbProxyManual", "Manual Login");
    proxy_user_ = Named<QLineEdit>("WDCledProxyUser");
    proxy_password_ = Named<QLineEdit>("WDCledProxyPassword");
    proxy_password_->setEchoMode(QLineEdit::Password);
    http_basic_panel_ = Named<QWidget>("WDCpnlHTTPManualBasic");
    http_basic_panel_->setLayout(Form({{MakeLabel("WDClblProxyUser", "Proxy User"), proxy_user_},
                                       {MakeLabel("WDClblProxyPassword", "Password"), proxy_password_}}));
    http_manual_panel_ = Named<QWidget>("WDCpnlHTTPManual");
    http_manual_panel_->setLayout(Column({Form({{MakeLabel("WDClblProxyServer", "Proxy Server"), proxy_server_},
                                                {MakeLabel("WDClblProxyPort", "Proxy Port"), proxy_port_}}),
                                          proxy_manual_, http_basic_panel_}));
    http_panel_ = Named<QWidget>("WDCpnlHTTP");
    http_panel_->setLayout(Column({proxy_type, http_manual_panel_, kStretch}));

    edit_manually_ =
        MakeLabel("WDClblEditManually",
                  "Current Configuration is not supported by this interface. Edit Configuration.xml manually.");
    edit_manually_->setWordWrap(true);
    save_config_ = MakeButton("WDCbtnSave", "Save Config");
    auto* back = MakeButton("WDCbtnBack", "Back");

    // setChecked does not emit clicked, so LoadConnectionPage has to set the panels' visibility
    // itself.
    connect(internet_, &QRadioButton::clicked, this, [this] { http_panel_->setVisible(internet_->isChecked()); });
    connect(email_, &QRadioButton::clicked, this, [this] { http_panel_->setVisible(internet_->isChecked()); });
    for (QRadioButton* type : proxy_types_) {
        connect(type, &QRadioButton::clicked, this,
                [this] { http_manual_panel_->setVisible(proxy_types_[2]->isChecked()); });
    }
    connect(proxy_manual_, &QCheckBox::clicked, this,
            [this] { http_basic_panel_->setVisible(proxy_manual_->isChecked()); });
    connect(save_config_, &QPushButton::clicked, this, [this] { WDCbtnSaveClick(); });
    // Back leaves through the same signal as a finished save, but the edits are dropped, as the
    // controls are read only in WDCbtnSaveClick.
    connect(back, &QPushButton::clicked, this, &WeatherConnectionPage::Done);

    // The explanation lies under the common panel and shows only while that panel is hidden.
    auto* left = new QStackedWidget;
    // addWidget makes the stack the panel's parent, which the cast in LoadConnectionPage relies
    // on.
    left->addWidget(common_panel_);
    left->addWidget(edit_manually_);
    setObjectName("TabDataConfig");
    setLayout(Column({Row({left, http_panel_}), Row({back, kStretch, save_config_})}));
}

void WeatherConnectionPage::LoadConnectionPage() {
    if (manager_ == nullptr || !manager_->Initialized) return;
    const WeatherDLConfig& config = manager_->Config;
    auto* left = static_cast<QStackedWidget*>(common_panel_->parentWidget());
    // Turning the page off also hides the proxy panel, so a value refused halfway through leaves
    // no open panel beside the explanation.
    const auto supported = [&](bool yes) {
        common_panel_->setVisible(yes);
        left->setCurrentWidget(yes ? common_panel_ : static_cast<QWidget*>(edit_manually_));
        save_config_->setEnabled(yes);
        if (!yes) http_panel_->hide();
    };
    for (QWidget* panel : {http_panel_, http_manual_panel_, http_basic_panel_}) panel->hide();
    // Unsupported is the starting state, so the return below needs nothing more. The page is
    // opened before the controls are filled and shut again if a later value is refused.
    supported(false);
    if (!config.Loaded || (config.ProtocolType != kProtocolInternet && config.ProtocolType != kProtocolEmail)) return;
    supported(true);
    if (!config.SecondLayout()) {
        hosts_[1]->show();
        hosts_[2]->show();
        // Host 2 ticks hosts_[1]; 0 or 4 has no button and shuts the page.
        if (config.Host < 1 || config.Host > 3) return supported(false);
        hosts_[static_cast<std::size_t>(config.Host - 1)]->setChecked(true);
    } else {
        hosts_[1]->hide();
        hosts_[2]->hide();
        hosts_[0]->setChecked(true);
    }
    timeout_->setText(QString::number(config.Timeout));
    attachment_size_->setText(
        QString::number(config.SecondLayout() ? config.FileAttachmentSize : config.AttachmentSize));
    (config.ProtocolType == kProtocolEmail ? email_ : internet_)->setChecked(true);
    http_panel_->setVisible(config.ProtocolType == kProtocolInternet);
    // Checked for e-mail as well, although the proxy panel is hidden then: an unknown proxy or
    // login code shuts the page under either protocol.
    switch (config.HTTPProxyType) {
        case 0: proxy_types_[0]->setChecked(true); break;
        case 1: proxy_types_[1]->setChecked(true); break;
        case kProxyManual:
            proxy_types_[2]->setChecked(true);
            http_manual_panel_->show();
            break;
        default: return supported(false);
    }
    // Filled even if the manual panel is closed, so that the stored values are there when the user
    // picks Manual.
    proxy_server_->setText(config.HTTPProxyServer);
    proxy_port_->setText(QString::number(config.HTTPProxyPort));
    switch (config.HTTPProxyAuthType) {
        case 1:
            proxy_manual_->setChecked(true);
            http_basic_panel_->show();
            break;
        case 2: proxy_manual_->setChecked(false); break;
        default: return supported(false);
    }
    proxy_user_->setText(config.HTTPProxyUser);
    proxy_password_->setText(config.HTTPProxyPassword);
}

void WeatherConnectionPage::WDCbtnSaveClick() {
    if (manager_ == nullptr || !manager_->Initialized) return;
    WeatherDLConfig& config = manager_->Config;
    if (internet_->isChecked()) config.ProtocolType = kProtocolInternet;
    if (email_->isChecked()) config.ProtocolType = kProtocolEmail;
    for (std::size_t i = 0; i < hosts_.size(); ++i) {
        // A button hidden by LoadConnectionPage is skipped. With Asia ticked, i is 2 and Host
        // becomes 3.
        if (hosts_[i]->isChecked() && !hosts_[i]->isHidden()) config.Host = static_cast<int>(i) + 1;
    }
    config.Timeout = WholeNumber(timeout_->text(), kDefaultTimeout);
    config.SmtpTimeout = config.Timeout;
    config.AttachmentSize = WholeNumber(attachment_size_->text(), kDefaultAttachment);
    // One field feeds all these sizes, so LoadConnectionPage finds the same number whichever of
    // its two fields the layout selects.
    config.SmtpAttachmentSize = config.MapiAttachmentSize = config.FolderAttachmentSize = config.FileAttachmentSize =
        config.AttachmentSize;
    // A hidden panel is not read, so its stored values survive: saving with E-Mail chosen keeps
    // the proxy type, server and login. isHidden looks at the panel's own state, so the nested
    // panels are tested one by one.
    if (!http_panel_->isHidden()) {
        constexpr int kCodes[] = {0, 1, kProxyManual};
        for (std::size_t i = 0; i < proxy_types_.size(); ++i) {
            if (proxy_types_[i]->isChecked()) config.HTTPProxyType = kCodes[i];
        }
        if (!http_manual_panel_->isHidden()) {
            config.HTTPProxyServer = proxy_server_->text();
            config.HTTPProxyPort = WholeNumber(proxy_port_->text(), kDefaultProxyPort);
            // The same codes as in LoadConnectionPage: 1 with Manual Login ticked, 2 without.
            config.HTTPProxyAuthType = proxy_manual_->isChecked() ? 1 : 2;
            if (!http_basic_panel_->isHidden()) {
                config.HTTPProxyUser = proxy_user_->text();
                config.HTTPProxyPassword = proxy_password_->text();
            }
        }
    }
    // A negative result is a failure: the error callback runs and Done is not emitted. The edited
    // values were written into Config before this call.
    if (manager_->SetConfig() < 0) {
        if (show_last_error_) show_last_error_();
        return;
    }
    Q_EMIT Done();
}

}  // namespace kestrova
