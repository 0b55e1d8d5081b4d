#include "runtime/db/scope.h"

#include "runtime/base/script_error.h"
#include "runtime/db/transaction.h"

namespace rt::db {

Scope::Scope(Transaction& t) : t_(t), depth_(t.scopes_.size()) {
    Transaction::Frame frame;
    if (!t.db_) {
        frame.failure = "未连接数据库";
    } else if (depth_ > 0 && !t.scopes_.back().failure.empty()) {
        frame.failure = t.scopes_.back().failure;
    } else if (depth_ > 0 && !t.in_transaction()) {
        frame.failure = "数据库已回滚事务";
    } else {
        if (t.in_transaction()) frame.savepoint = "vemo_scope_" + std::to_string(depth_ + 1);
        if (t.control(frame.savepoint.empty() ? "BEGIN IMMEDIATE"
                                              : "SAVEPOINT " + frame.savepoint) != 0)
            frame.failure = t.sqlerrtext();
    }
    ok_ = frame.failure.empty();
    if (!ok_) t.fail("事务未能开始：" + frame.failure);
    t.scopes_.push_back(std::move(frame));
}

Scope::~Scope() {
    if (ended_) return;
    int code = t_.sqlcode_;
    std::string text = t_.sqlerrtext_;
    std::int64_t rows = t_.sqlnrows_;
    while (t_.scopes_.size() > depth_) {
        Transaction::Frame frame = std::move(t_.scopes_.back());
        t_.scopes_.pop_back();
        if (frame.failure.empty()) t_.undo(frame);
    }
    t_.set_status(code, std::move(text), rows);
}

void Scope::end() {
    if (ended_) throw ScriptError("事务范围已经结束");
    if (t_.scopes_.size() != depth_ + 1) throw ScriptError("内层事务范围尚未结束");
    ended_ = true;
}

int Scope::commit() {
    end();
    Transaction::Frame frame = std::move(t_.scopes_.back());
    t_.scopes_.pop_back();
    if (!frame.failure.empty()) return t_.fail("事务未能开始，未提交：" + frame.failure);
    if (!t_.in_transaction()) return t_.fail("事务已被数据库回滚，未提交");
    if (t_.control(frame.savepoint.empty() ? "COMMIT" : "RELEASE " + frame.savepoint) == 0)
        return 0;
    std::string why = t_.sqlerrtext();
    t_.undo(frame);
    return t_.fail(std::move(why));
}

int Scope::rollback() {
    end();
    Transaction::Frame frame = std::move(t_.scopes_.back());
    t_.scopes_.pop_back();
    if (!frame.failure.empty()) return t_.set_status(0);
    return t_.undo(frame);
}

}  // namespace rt::db
