#pragma once
// The codes of one field of a cross-tabulation for one source row (a record, or a completing
// person), and the places they are counted in: the cross-table row of a row code and the
// column of a column code.
//
// Some fields are read as a group of columns in passes, the later passes forming composite
// codes: item_62 (or item_163) reads item_62, then "3" + item_41_3, then "300"/"000" from
// item_163, going on only after the code "3"; item_126 (or item_140) reads item_126, then
// "01" + item_140, going on only after the code "01"; item_126_n (or gjkjjh) reads item_126,
// then "01" + gjkjjh. Multi-choice fields hold codes each followed by ";". When persons are
// counted, the birth gives an age class, the title a title class, and (column field only) the
// place in the list a place code "01" to "16".
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/dw/datawindow.h"

namespace vemo9_vuzo {

// A code of a field; nullopt for a value that has none, which is never counted.
using FieldCode = std::optional<std::string>;

class FieldCodes {
  public:
    struct Options {
        bool persons = false;  // the source rows are completing persons
        bool place = false;    // item_187 is read as a number and converted into its place code
    };
    // `code` is the field's code; the source grid must have every column its group reads.
    FieldCodes(const rt::dw::DataWindow& source, const std::string& code, Options options);

    // Hands the codes of source row `row` to `take`, one at a time, each before the next is
    // formed (a skip rule looks at what was taken).
    template <class Take>
    void each(long row, Take&& take) const {
        for (std::size_t p = 0; p < passes_.size(); ++p) {
            bool took_01 = false;
            FieldCode last;
            for_each_code(row, passes_[p], [&](FieldCode c) {
                if (passes_[p].kind == Kind::Item126 && is_01(c)) took_01 = true;
                last = c;
                take(composite(passes_[p].kind, std::move(c)));
            });
            if (p == 0 && passes_.size() > 1 && last) {
                if (passes_[0].kind == Kind::Item62 && *last != "3") return;
                if (passes_[0].kind == Kind::Item126 && !took_01) return;
            }
        }
    }

  private:
    enum class Kind { Plain, Item62, Item41_3, Item163, Item126, Prefix01 };
    enum class Convert { None, Place, Age, Title };
    struct Pass {
        int column = 0;  // 1-based in the source grid
        Kind kind = Kind::Plain;
        bool multi = false;
        Convert convert = Convert::None;
    };

    static FieldCode composite(Kind kind, FieldCode c);
    // Out of line: inlined into each(), GCC 12 takes the comparison for a read of an
    // uninitialised string.
    static bool is_01(const FieldCode& c);
    FieldCode value(long row, const Pass& pass) const;

    template <class Take>
    void for_each_code(long row, const Pass& pass, Take&& take) const {
        FieldCode rest = value(row, pass);
        if (!pass.multi || !rest) {
            take(std::move(rest));
            return;
        }
        std::string_view left = *rest;
        do {
            auto semi = left.find(';');
            if (semi == std::string_view::npos) {
                take(FieldCode(std::string(left)));
                return;
            }
            take(FieldCode(std::string(left.substr(0, semi))));
            left.remove_prefix(semi + 1);
        } while (!left.empty());
    }

    const rt::dw::DataWindow& source_;
    std::vector<Pass> passes_;
    int record_date_ = 0;  // item_121 for the age class
};

// The age class of a person born in the year the text `birth` begins with, on the date of
// the record; nullopt when the text does not begin with four digits.
std::optional<std::string> age_class(const std::string& birth, int record_year);
// The place code of a person's place in the list: "01" to "15", every later place "16".
std::string place_code(long place);

// The first row of a list whose `column` holds each text, built once; rows whose value is
// null are not found.
class FirstRows {
  public:
    FirstRows() = default;
    FirstRows(const rt::dw::DataWindow& list, const char* column);
    long find(const FieldCode& code) const;  // 0: none
    void add(const std::string& code, long row) { rows_.emplace(code, row); }

  private:
    std::unordered_map<std::string, long> rows_;
};

}  // namespace vemo9_vuzo
