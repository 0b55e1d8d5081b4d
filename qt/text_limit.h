#pragma once
// Keeps a line edit within a GBK byte limit (and, for a field that does not scroll
// horizontally, within its width) while the user types: what was inserted is cut at its last
// whole character and the rest of the text stays, so typing into a full field inserts
// nothing. Text with no GBK form passes, so that the control refuses it with its message.
#include <QValidator>
#include <cstddef>
#include <functional>
#include <string>

class QLineEdit;

namespace qtfront {

class TextLimit : public QValidator {
  public:
    // What the validator asks of the field's control.
    struct Source {
        std::function<std::size_t()> limit;  // in GBK bytes; 0: none
        std::function<std::string()> text;   // the text before this edit
        std::function<bool()> scrolls;       // false: the text must fit the field's width
    };
    TextLimit(QLineEdit* edit, Source source);
    // The control is gone: everything passes.
    void forget() { source_ = {}; }

    State validate(QString& input, int& pos) const override;

  private:
    bool fits_width(const QString& s) const;
    QLineEdit* edit_;
    Source source_;
};

}  // namespace qtfront
