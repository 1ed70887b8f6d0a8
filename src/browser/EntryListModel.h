#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

namespace tessera::db {
class DataSource;
}

namespace tessera::browser {

// The entry grid's view of the entry list source: the registry layout columns the table
// has, in layout order, then the table's other columns. Rows are fetched from the source
// only when the grid shows them, so a table of any size opens at once.
class EntryListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EntryListModel(db::DataSource &source, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The source column shown in a grid column.
    QString columnName(int column) const;

private:
    void rebuild();

    db::DataSource &m_source;
    QVector<int> m_sourceColumns; // grid column -> source column
    QStringList m_headings;
    qint64 m_rows = 0;
};

} // namespace tessera::browser
