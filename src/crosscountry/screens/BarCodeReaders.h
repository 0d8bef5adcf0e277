#pragma once

#include "common/GridArray.h"
#include "crosscountry/screens/CrossCountryLinks.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;

namespace velmora::crosscountry {

class ChuteRanks;

// What the two bar-code reader windows share: the caller sets EvtGender, LastRank and OldRank
// (and the rank list whose checks every number read passes), shows the window with
// showReader() and reads RanksAdded and AddedRanksArray (rows LastRank + 1 on).
class BarCodeReader : public QDialog {
    Q_OBJECT
public:
    BarCodeReader(CrossCountryLinks links, ChuteRanks& ranks, QWidget* parent);

    QString EvtGender;
    int LastRank = 0;
    const common::GridArray* OldRank = nullptr;
    int RanksAdded = 0;
    common::GridArray AddedRanksArray;

    void showReader();
    // Takes one number read; the count label and the list of runners read follow.
    void numberRead(qint64 number);

protected:
    // Done keeps what was read; Cancel and the close box keep nothing.
    virtual void started() {}
    virtual void finished() {}
    void addButtons(QLayout* layout);
    void showCount();

    CrossCountryLinks m_links;
    ChuteRanks& m_ranks;
    QLabel* m_instructions = nullptr;
    QListWidget* m_read = nullptr;
    int m_readCount = 0;
    // A reading that met a full race has said so.
    bool m_toldFull = false;
};

// A reader plugged into the keyboard: it types each code's digits and Enter into the box.
class frmCCReadBarCodes : public BarCodeReader {
    Q_OBJECT
public:
    frmCCReadBarCodes(CrossCountryLinks links, ChuteRanks& ranks, QWidget* parent = nullptr);

private:
    void started() override;
    QLineEdit* m_code = nullptr;
};

// A reader on a serial port: Start opens the port at 9600 baud; the port's handler collects
// the codes, which are taken as they come.
class frmCCReadBarCodesSerial : public BarCodeReader {
    Q_OBJECT
public:
    frmCCReadBarCodesSerial(CrossCountryLinks links, ChuteRanks& ranks, QWidget* parent = nullptr);
    ~frmCCReadBarCodesSerial() override;

    void cmdStart_Click();

private:
    void started() override;
    void finished() override;
    void takeNewCodes();
    QLineEdit* m_port = nullptr;
    int m_taken = 0;
};

} // namespace velmora::crosscountry
