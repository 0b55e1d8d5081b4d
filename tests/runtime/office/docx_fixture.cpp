/*
 * Turns a Package description into the members of a minimal Word package, writes them as a zip
 * file, and reads finished documents back through a Python script. The XML is joined from strings
 * without escaping or checking, so a test can also build a broken document on purpose. The content
 * types, the relationships and the parts have to agree with one another, which is why members
 * builds them together.
 */
#include "tests/runtime/office/docx.h"

#include "tests/support/python_readers.h"

namespace rt::office::testing {

namespace {

const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
const std::string w_namespace =
    R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";
// Declared on the document root because the header reference in w:sectPr uses the r prefix;
// without it the part would not parse.
const std::string r_namespace =
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
// A common prefix: the last word of each relationship type, such as "header" or "officeDocument",
// is appended where it is used.
const std::string relationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

}  // namespace

std::vector<archive::ZipMember> members(const Package& p) {
    std::string overrides =
        R"(<Override PartName="/word/document.xml" ContentType=")" + p.main_type + R"("/>)";
    std::string relations;
    std::string body = p.body;
    // A header needs four matching pieces: its content type, a relationship, a reference in the
    // body that uses the same id, and the part itself, added further down.
    if (!p.header.empty()) {
        overrides +=
            R"(<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>)";
        relations += R"(<Relationship Id="rIdH" Type=")" + relationship +
                     R"(header" Target="header1.xml"/>)";
        // Appended after the caller's content because w:sectPr has to be the last child of w:body.
        body += R"(<w:sectPr><w:headerReference w:type="default" r:id="rIdH"/></w:sectPr>)";
    }
    for (const auto& o : p.extra_overrides)
        overrides += o;
    std::vector<archive::ZipMember> out = {
        {"[Content_Types].xml",
         declaration +
             R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
             R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
             R"(<Default Extension="xml" ContentType="application/xml"/>)" +
             overrides + "</Types>"},
        {"_rels/.rels",
         declaration +
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
             R"(<Relationship Id="rId1" Type=")" +
             relationship + R"(officeDocument" Target="word/document.xml"/></Relationships>)"},
        {"word/document.xml", declaration + "<w:document " + w_namespace + " " + r_namespace +
                                  "><w:body>" + body + "</w:body></w:document>"},
        {"word/_rels/document.xml.rels",
         declaration +
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
             relations + "</Relationships>"},
    };
    // The header directly follows the four fixed members, so it has index 4 whatever extra members
    // come after it.
    if (!p.header.empty()) {
        out.push_back({"word/header1.xml",
                       declaration + "<w:hdr " + w_namespace + ">" + p.header + "</w:hdr>"});
    }
    out.insert(out.end(), p.extra.begin(), p.extra.end());
    return out;
}

// A failed write is recorded as a test failure but does not stop the test; the path is returned
// either way, so the caller's next step runs on a missing or partial file.
std::filesystem::path write_package(const std::filesystem::path& file, const Package& package) {
    std::string error = archive::write_zip_members(file, members(package));
    EXPECT_EQ(error, "");
    return file;
}

// The script walks the body in document order and keeps the bookmarks now open in a dictionary
// from id to name. Each text, tab or break is added to every open one, so nested bookmarks both
// receive it: "B" counts for inner and for outer. The format is taken from the first run met while
// a bookmark is open, and one that meets no run prints no tags. Parsing each XML member first
// makes a malformed part raise an error, even one the walk does not visit, such as a header.
std::string read_back(const std::filesystem::path& file) {
    return vemo9test::run_python(file, R"(import sys, json, zipfile, docx
from lxml import etree
W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'
z = zipfile.ZipFile(sys.argv[1])
for n in z.namelist():
    if n.endswith('.xml') or n.endswith('.rels'):
        etree.fromstring(z.read(n))
d = docx.Document(sys.argv[1])
inside, names, texts, formats = {}, [], {}, {}
for el in d.element.body.iter():
    if el.tag == W + 'bookmarkStart':
        name = el.get(W + 'name')
        inside[el.get(W + 'id')] = name
        names.append(name)
        texts[name] = ''
    elif el.tag == W + 'bookmarkEnd':
        inside.pop(el.get(W + 'id'), None)
    elif el.tag in (W + 't', W + 'tab', W + 'br'):
        piece = (el.text or '') if el.tag == W + 't' else '\t' if el.tag == W + 'tab' else '\n'
        for name in inside.values():
            texts[name] += piece
    elif el.tag == W + 'r':
        for name in inside.values():
            if name not in formats:
                rpr = el.find(W + 'rPr')
                formats[name] = [etree.QName(c).localname for c in (rpr if rpr is not None else [])]
for name in names:
    print(json.dumps([name, texts[name]] + formats.get(name, []), ensure_ascii=False))
print(json.dumps([p.text for p in d.paragraphs], ensure_ascii=False))
)");
}

}  // namespace rt::office::testing
