#pragma once

#include <memory>

namespace tessera::db {

class Connection;

// One transaction on a connection: whatever is written between construction and commit()
// is stored all at once or not at all. Destroyed without a commit, it rolls back.
class Transaction {
public:
    explicit Transaction(std::shared_ptr<Connection> connection); // raises DbException
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit(); // raises DbException; afterwards the transaction is over
    bool isActive() const { return m_active; }

private:
    std::shared_ptr<Connection> m_connection;
    bool m_active = false;
};

} // namespace tessera::db
