#pragma once

#include "common/GridArray.h"
#include "crosscountry/ChuteRanks.h"
#include "crosscountry/screens/CrossCountryLinks.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableView;
class QTimer;

namespace velmora::ui {
class TypedForm;
}

namespace velmora::crosscountry {

class ReadRunnersModel;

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
    // Takes one number read into AddedRanksArray; showRead() then shows it.
    void numberRead(qint64 number);

protected:
    // Done keeps what was read; Cancel and the close box keep nothing.
    virtual void started() {}
    virtual void finished() {}
    void addButtons(QLayout* layout);
    // The count and the list of runners read, brought up to the runners taken; the list shows
    // its newest row once the events of the moment have run.
    void showRead();

    CrossCountryLinks m_links;
    ChuteRanks& m_ranks;
    QLabel* m_instructions = nullptr;
    QTableView* m_read = nullptr;
    int m_readCount = 0;

private:
    void showCount();
    ReadRunnersModel* m_readModel = nullptr;
    // The competitor numbers of AddedRanksArray.
    CompNoCounts m_numbers;
    bool m_scrollPending = false;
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
// the codes, which are taken as they come and shown a few times a second (a reader's memory
// sent at once brings thousands a second).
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
    ui::TypedForm* m_typing = nullptr;
    QTimer* m_showLater = nullptr;
    int m_taken = 0;
};

} // namespace velmora::crosscountry
