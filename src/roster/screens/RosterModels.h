#pragma once

#include "common/GridArray.h"
#include "platform/db/Database.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace velmora::roster {

// The columns of the roster grid, left to right as shown.
namespace RosterColumn {
enum : int { LastName, FirstName, MI, Gen, CompNo, YR, Age, Abbr, BirthDate, TeamName, RegNo, CitizenOf, Status, City, ST, Count };
}

// The roster's athlete rows as the grid shows them: stored fields and the computed cells.
class RosterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RosterModel(const std::vector<db::Row>& rows, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void setTeamWord(const QString& word);
    void setDateText(std::function<QString(const QDate&)> dateText) { m_dateText = std::move(dateText); }
    void reload();

private:
    const std::vector<db::Row>& m_rows;
    QStringList m_captions;
    std::function<QString(const QDate&)> m_dateText;
};

// A grid array shown from its first row, with captions for its columns.
class GridArrayModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridArrayModel(const common::GridArray& array, int columns, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void setCaptions(const QStringList& captions);
    QStringList captions() const { return m_captions; }
    void reload();

private:
    const common::GridArray& m_array;
    int m_columns;
    QStringList m_captions;
};

} // namespace velmora::roster
