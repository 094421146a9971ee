/// The target window's page on which own ship's voyage data is set.
#pragma once

#include "nmea/ais/transponder_link.h"
#include "widgets/controls/controls.h"

class QLineEdit;

namespace kestrova {

class NumberField;
struct Arpa_typ;

class VoyagePage : public QWidget {
    Q_OBJECT

public:
    VoyagePage();

    /// Starts from what the transponder last reported.
    void Edit(const Arpa_typ& own, const Settings& settings);

Q_SIGNALS:
    void SetWanted(const kestrova::VoyageData& voyage);
    void Cancelled();

private:
    void MarkEdited(QWidget* control);
    VoyageData Voyage() const;

    QComboBox* type_;
    QComboBox* cargo_;
    QComboBox* status_;
    QComboBox* destination_ = MakeComboBox("cmbDest", {});
    QLineEdit* eta_;
    NumberField* draught_;
    NumberField* persons_;
    QPushButton* set_ = MakeButton("btnSet", "Set", "Change AIS voyage related data");
};

}  // namespace kestrova
