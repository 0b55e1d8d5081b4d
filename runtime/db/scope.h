#pragma once
// A unit of work on the auto-commit connection: every statement between the opening of a
// Scope and its commit() takes effect together, or not at all.
//
//   { rt::db::Scope tx(sqlca);
//     if (sqlca.execute(...) != 0) return;   // the scope rolls back as it ends
//     ...
//     tx.commit(); }
//
// The outermost scope is BEGIN IMMEDIATE ... COMMIT: it takes the write lock at once, so a
// second program cannot make it fail half-way. A scope opened while another is open (or while
// plain SQL holds a transaction) is a SAVEPOINT: its rollback undoes only its own statements,
// its commit leaves the outcome to the enclosing scope. So a DataWindow update that opens its
// own scope is atomic by itself and still part of a script's larger unit.
//
// A scope that is destroyed without commit() or rollback() (an early return, an exception)
// rolls back and leaves the status of the transaction object as it was, so that the failure
// that ended the unit can still be read from sqlerrtext(). Scopes end innermost first.
//
// When the transaction cannot begin (another program holds the lock past the busy timeout,
// the connection is closed), the status says so and every statement until the scope ends is
// refused with -1, so that nothing runs outside the unit. The same holds when the engine
// rolls the whole transaction back by itself after an error (a full disk).
#include <cstddef>

namespace rt::db {

class Transaction;

class Scope {
  public:
    explicit Scope(Transaction& transaction);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // The transaction (or savepoint) began.
    bool ok() const { return ok_; }
    // Makes the scope's statements permanent (the outermost scope) or part of the enclosing
    // scope (a savepoint): 0, or -1 when the engine refuses, in which case everything of the
    // scope is rolled back. Ending a scope twice, or while a scope opened inside it is still
    // open, is a programming error and throws rt::ScriptError.
    int commit();
    // Undoes the scope's statements: 0, or -1 when the engine refuses.
    int rollback();
    // Neither commit() nor rollback() has been called.
    bool active() const { return !ended_; }

  private:
    // Removes the scope's frame after checking that it is the innermost one.
    void end();

    Transaction& t_;
    std::size_t depth_;
    bool ok_ = false;
    bool ended_ = false;
};

}  // namespace rt::db
