/*
 * Supplies table views with text from two sources: RosterModel turns athlete database rows into
 * roster columns, and GridArrayModel shows a grid array cell by cell. Both work a cell's text out
 * when a view asks for it. After the rows or the array have changed, reload must be called so that
 * the views ask for everything again. Captions are kept in column order and can be replaced later,
 * with the views told through headerDataChanged.
 */
#include "roster/screens/RosterModels.h"

#include "roster/AthleteQuery.h"

namespace velmora::roster {

namespace Col = RosterColumn;

RosterModel::RosterModel(const std::vector<db::Row>& rows, QObject* parent)
    : QAbstractTableModel(parent), m_rows(rows)
{
    // The order must match RosterColumn: headerData uses the section as an index into this list,
    // and setTeamWord replaces the entry at Col::TeamName.
    m_captions = {QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("MI"), QStringLiteral("Gen"),
                  QStringLiteral("Comp#"), QStringLiteral("YR"), QStringLiteral("Age"), QStringLiteral("ABBR"),
                  QStringLiteral("BirthDate"), QStringLiteral("Team Name"), QStringLiteral("Registration #"),
                  QStringLiteral("Citizen Of"), QStringLiteral("Status"), QStringLiteral("City"), QStringLiteral("ST")};
}

int RosterModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RosterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Col::Count;
}

QVariant RosterModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const int column = index.column();
    // Answered before the check for the display role, which would turn this role away.
    if (role == Qt::TextAlignmentRole) {
        switch (column) {
        case Col::MI:
        case Col::Gen:
        case Col::CompNo:
        case Col::YR:
        case Col::Age:
        case Col::BirthDate:
        case Col::ST:
            return int(Qt::AlignCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    const db::Row& row = m_rows[size_t(index.row())];
    auto field = [&row](const char* name) { return row.text(QString::fromLatin1(name)); };
    switch (column) {
    case Col::LastName:
        return RosterNameText(field("Last_name"));
    case Col::FirstName:
        return RosterNameText(field("First_name"));
    case Col::MI:
        return field("Initial");
    case Col::Gen:
        return field("Ath_sex");
    case Col::CompNo:
        // A null number shows as an empty cell; the age column does the same.
        return row.isNull(QStringLiteral("comp_no")) ? QString() : field("comp_no");
    case Col::YR:
        return field("Schl_yr");
    case Col::Age:
        return row.isNull(QStringLiteral("Ath_age")) ? QString() : field("Ath_age");
    case Col::Abbr:
        return RosterAbbrText(row);
    case Col::BirthDate:
        // Without a date formatter the field's stored text is shown.
        return m_dateText ? m_dateText(row.date(QStringLiteral("Birth_date"))) : field("Birth_date");
    case Col::TeamName:
        return field("Team_name");
    case Col::RegNo:
        return field("Reg_no");
    case Col::CitizenOf:
        return field("Citizen_of");
    case Col::Status:
        return RosterStatusText(field("Ath_Stat"));
    case Col::City:
        return field("Home_city");
    case Col::ST:
        return field("Home_state");
    default:
        return {};
    }
}

QVariant RosterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_captions.size())
        return m_captions.at(section);
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) {
        // Abbr, RegNo and CitizenOf have centred headings although data leaves their cells
        // left-aligned.
        switch (section) {
        case Col::MI:
        case Col::Gen:
        case Col::CompNo:
        case Col::YR:
        case Col::Age:
        case Col::Abbr:
        case Col::BirthDate:
        case Col::RegNo:
        case Col::CitizenOf:
        case Col::ST:
            return int(Qt::AlignCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void RosterModel::setTeamWord(const QString& word)
{
    // The word "Club" gives the heading "Club Name"; only that one column is announced as changed.
    m_captions[Col::TeamName] = word + QStringLiteral(" Name");
    emit headerDataChanged(Qt::Horizontal, Col::TeamName, Col::TeamName);
}

void RosterModel::reload()
{
    // The reset brackets no change of its own: the rows have already changed, and this makes the
    // views read the count and cells afresh. They lose their current cell and selection by it.
    beginResetModel();
    endResetModel();
}

GridArrayModel::GridArrayModel(const common::GridArray& array, int columns, QObject* parent)
    : QAbstractTableModel(parent), m_array(array), m_columns(columns)
{
}

int GridArrayModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_array.rowCount();
}

int GridArrayModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant GridArrayModel::data(const QModelIndex& index, int role) const
{
    // Roles other than display get nothing here; RelayListModel overrides this method to add its
    // own.
    if (!index.isValid() || index.row() >= m_array.rowCount() || role != Qt::DisplayRole)
        return {};
    // Model rows count from 0 and are shifted by the array's first row: if that is 1, model row 0
    // reads array row 1. Columns are not shifted.
    const QVariant value = m_array.value(m_array.firstRow() + index.row(), index.column());
    // Tested before the plain conversion, which would show the words true and false.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("X") : QString();
    return value.toString();
}

QVariant GridArrayModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_captions.size())
        return m_captions.at(section);
    // A section beyond the captions falls to Qt's default heading, its number counted from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

void GridArrayModel::setCaptions(const QStringList& captions)
{
    m_captions = captions;
    // Announces every column, even when the list is shorter, since those beyond it change back to
    // the default heading.
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

void GridArrayModel::reload()
{
    // Needed whenever the array's row count has changed, as dataChanged cannot tell views of added
    // or removed rows.
    beginResetModel();
    endResetModel();
}

} // namespace velmora::roster
