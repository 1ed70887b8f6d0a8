/*
 * Table model that maps grid columns onto the data source's columns and reads each cell from the
 * source only when a view asks. rebuild runs at construction and after every refresh. It fixes the
 * column order and headings inside a model reset. Row changes, inserts and removals from the
 * source become the matching model notifications. Cell texts are cut, and for display they are
 * flattened to one line.
 */
#include "EntryListModel.h"

#include "DataSource.h"
#include "RegistryColumns.h"

namespace tessera::browser {

namespace {

// A grid cell shows one line; long texts are cut here rather than laid out whole.
constexpr int kCellTextLimit = 300;

} // namespace

EntryListModel::EntryListModel(db::DataSource &source, QObject *parent)
    : QAbstractTableModel(parent), m_source(source)
{
    // A refresh can change the columns as well as the rows, so it rebuilds the whole model.
    connect(&m_source, &db::DataSource::refreshed, this, &EntryListModel::rebuild);
    connect(&m_source, &db::DataSource::rowChanged, this, [this](qint64 row) {
        emit dataChanged(index(static_cast<int>(row), 0), index(static_cast<int>(row), columnCount() - 1));
    });
    connect(&m_source, &db::DataSource::rowInserted, this, [this](qint64 row) {
        beginInsertRows({}, static_cast<int>(row), static_cast<int>(row));
        // The new row count is read between the begin and end calls, so views see it change at the
        // right moment.
        m_rows = m_source.rowCount();
        endInsertRows();
    });
    connect(&m_source, &db::DataSource::rowRemoved, this, [this](qint64 row) {
        beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
        m_rows = m_source.rowCount();
        endRemoveRows();
    });
    rebuild();
}

void EntryListModel::rebuild()
{
    beginResetModel();
    m_sourceColumns.clear();
    m_headings.clear();
    m_rows = m_source.isOpen() ? m_source.rowCount() : 0;
    if (m_source.isOpen()) {
        // `placed` keeps a source column from appearing twice when two layout names resolve to the
        // same index. It also marks the columns left for the second pass.
        QVector<bool> placed(m_source.columnNames().size(), false);
        for (const QString &column : registry::col::layoutColumns()) {
            const int at = m_source.columnIndex(column);
            if (at >= 0 && !placed.at(at)) {
                placed[at] = true;
                m_sourceColumns.append(at);
                m_headings.append(registry::col::layoutHeading(column));
            }
        }
        const QStringList names = m_source.columnNames();
        // The remaining columns follow in table order under their own names. For example, table
        // columns A, B, C with only C in the layout give C, A, B.
        for (int at = 0; at < names.size(); ++at) {
            if (!placed.at(at)) {
                m_sourceColumns.append(at);
                m_headings.append(names.at(at));
            }
        }
    }
    endResetModel();
}

int EntryListModel::rowCount(const QModelIndex &parent) const
{
    // The model is flat, so any valid parent has no rows or columns.
    return parent.isValid() ? 0 : static_cast<int>(m_rows);
}

int EntryListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_sourceColumns.size());
}

QVariant EntryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_sourceColumns.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const QVariant value = m_source.valueAt(index.row(), m_sourceColumns.at(index.column()));
    // A Null value shows as empty text, and roles other than display and tooltip get nothing.
    if (value.isNull())
        return QString();
    QString text = value.toString();
    if (role == Qt::ToolTipRole)
        return text.size() > kCellTextLimit * 4 ? text.left(kCellTextLimit * 4) + QStringLiteral("...") : text;
    if (text.size() > kCellTextLimit)
        text = text.left(kCellTextLimit) + QStringLiteral("...");
    // CR LF is replaced first, so it becomes one blank rather than two. Lone LF and CR then become
    // blanks.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

QVariant EntryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section < m_headings.size() ? QVariant(m_headings.at(section)) : QVariant();
}

QString EntryListModel::columnName(int column) const
{
    if (column < 0 || column >= m_sourceColumns.size())
        return {};
    // The grid column is mapped back through m_sourceColumns. An index out of range gives empty
    // text.
    return m_source.columnNames().at(m_sourceColumns.at(column));
}

} // namespace tessera::browser
