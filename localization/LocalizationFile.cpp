/*
 * Turns localization tables into JSON text and back, for the flat table and the domain tree alike.
 * Reading goes from file to text to a JSON document, which Reader checks member by member while
 * building keys and domains; the first breach throws, so no half-read table is returned. Writing
 * builds an ordered JSON document from the table and lays it out with Pretty. The member names in
 * the Expect calls and in the JSON builders must stay the same, or written files could not be read
 * again.
 */
#include "localization/LocalizationFile.h"
#include "platform/core/JsonText.h"
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <stdexcept>
#include <nlohmann/json.hpp>

namespace Kestrel::Localization {

using Json = nlohmann::ordered_json;
using Enums::Language;

namespace {

// Gives the string as JSON text, used for member names in the output and for repeated names and
// ids in error messages.
std::string Quote(const std::string& s) { return Platform::JsonText(Json(s)); }

// Reads one document, naming the member that breaks the format.
class Reader {
public:
    explicit Reader(std::string source) : _source(std::move(source)) {}

    Json Parse(const std::string& text) const {
        // The "must be a JSON object" error is a std::runtime_error, not a Json::exception, so it
        // passes the catch below without being wrapped as "not valid JSON".
        try {
            Json root = Platform::ParseOrderedJson(text);
            if (!root.is_object())
                throw std::runtime_error(_source + ": the document must be a JSON object, not " + root.type_name());
            return root;
        } catch (const Json::exception& e) { // also numbers out of range
            throw std::runtime_error(_source + ": not valid JSON (" + e.what() + ")");
        }
    }

    // Being [[noreturn]] lets callers go on after a failed check without a return, as LanguageOf
    // does when it dereferences its optional.
    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
        throw std::runtime_error(_source + ": member \"" + path + "\" " + problem);
    }

    // Checks both ways: first that the object holds no member outside the names, then that none of
    // the names is absent. It has to run before String, Array or a direct at(), which rely on the
    // member being there; otherwise the library's own exception would surface without source and
    // path.
    void Expect(const Json& object, const std::string& path, std::initializer_list<const char*> names) const {
        if (!object.is_object()) Fail(path, std::string("must be an object, not ") + object.type_name());
        for (const auto& [name, value] : object.items()) {
            bool known = false;
            for (const char* n : names) known = known || name == n;
            if (!known) Fail(Join(path, name), "is not expected");
        }
        for (const char* n : names)
            if (!object.contains(n)) Fail(Join(path, n), "is missing");
    }

    std::string String(const Json& object, const std::string& path, const char* name) const {
        const Json& v = object.at(name);
        if (!v.is_string()) Fail(Join(path, name), std::string("must be a string, not ") + v.type_name());
        return v.get<std::string>();
    }

    // The reference points into the given document, so that document must stay alive while the
    // list is used. The Parse methods keep root as a local for this reason.
    const Json& Array(const Json& object, const std::string& path, const char* name) const {
        const Json& v = object.at(name);
        if (!v.is_array()) Fail(Join(path, name), std::string("must be an array, not ") + v.type_name());
        return v;
    }

    Language LanguageOf(const Json& v, const std::string& path) const {
        if (!v.is_string()) Fail(path, std::string("must be a language name, not ") + v.type_name());
        auto language = Enums::ParseLanguage(v.get<std::string>());
        if (!language) Fail(path, "names no language: " + Platform::JsonText(v));
        return *language;
    }

    // A repeat is reported at its later place: for English, German, English the error names
    // "_languages[2]". The order of the file is kept, since it becomes the table's language order.
    std::vector<Language> Languages(const Json& root) const {
        std::vector<Language> out;
        const Json& list = Array(root, "", "_languages");
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string path = Index("_languages", i);
            Language language = LanguageOf(list[i], path);
            for (auto seen : out)
                if (seen == language) Fail(path, "repeats the language " + Enums::ToString(language));
            out.push_back(language);
        }
        return out;
    }

    // Builds one key for either format; path is where the key sits, such as "_keys[3]", and goes
    // in front of each member name in an error. Uniqueness of names and ids is left to the
    // callers, because it depends on the other keys.
    std::shared_ptr<Key> ReadKey(const Json& k, const std::string& path) const {
        Expect(k, path, {"Name", "Id", "Values"});
        auto key = std::make_shared<Key>();
        key->Name = String(k, path, "Name");
        key->Id = String(k, path, "Id");
        const Json& values = Array(k, path, "Values");
        for (std::size_t i = 0; i < values.size(); ++i) {
            std::string vpath = Index(Join(path, "Values"), i);
            Expect(values[i], vpath, {"Language", "Text"});
            Language language = LanguageOf(values[i].at("Language"), Join(vpath, "Language"));
            // Checked before the value is added, since afterwards the key would always hold this
            // language.
            if (key->Exists(language)) Fail(Join(vpath, "Language"), "repeats the language " + Enums::ToString(language));
            key->Values.push_back(Value{language, String(values[i], vpath, "Text")});
        }
        return key;
    }

    // One set of ids is passed by reference through the whole recursion, so an id may occur once
    // in the entire tree and not just once per domain. Sub-domains are read before the domain's
    // own keys: an id used in both is reported at the domain's own key, for example
    // "_domains[0].Keys[0].Id".
    std::shared_ptr<Domain> ReadDomain(const Json& d, const std::string& path, std::set<std::string>& ids) const {
        Expect(d, path, {"Name", "Domains", "Keys"});
        auto domain = std::make_shared<Domain>(String(d, path, "Name"));
        const Json& subs = Array(d, path, "Domains");
        for (std::size_t i = 0; i < subs.size(); ++i)
            domain->Domains.push_back(ReadDomain(subs[i], Index(Join(path, "Domains"), i), ids));
        const Json& keys = Array(d, path, "Keys");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::string kpath = Index(Join(path, "Keys"), i);
            auto key = ReadKey(keys[i], kpath);
            if (!ids.insert(key->Id).second) Fail(Join(kpath, "Id"), "repeats the key id " + Quote(key->Id));
            domain->Keys.push_back(key);
        }
        return domain;
    }

    // An empty path stands for the document root, so its members are named "_keys" and not
    // "._keys".
    static std::string Join(const std::string& path, const std::string& name) {
        return path.empty() ? name : path + "." + name;
    }
    static std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

private:
    std::string _source;
};

// Binary mode keeps the bytes as they are on platforms that would otherwise translate line ends.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error(file.string() + ": cannot be read");
    return text.str();
}

// Opening with trunc drops the old content at once, so the text must be complete beforehand. The
// Save methods see to that: the text is built as an argument, and if building it throws, the file
// has not been touched.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    out << text;
    // Buffered output may fail only when it reaches the file. Flushing here brings such a failure
    // before the check; left to the destructor, it would go unreported.
    out.flush();
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

// Members appear in the file in the order listed here, because the ordered JSON type keeps
// insertion order.
Json KeyJson(const Key& key) {
    // Starts as an explicit array because a default Json is null: a key without values would be
    // written as null, which Reader refuses.
    Json values = Json::array();
    for (const auto& v : key.Values) values.push_back(Json{{"Language", Enums::ToString(v.Language)}, {"Text", v.Text}});
    return Json{{"Name", key.Name}, {"Id", key.Id}, {"Values", values}};
}

// Calls itself for each sub-domain. Empty lists are still written, as "[]", because reading
// requires both members.
Json DomainJson(const Domain& d) {
    Json subs = Json::array();
    for (const auto& s : d.Domains) subs.push_back(DomainJson(*s));
    Json keys = Json::array();
    for (const auto& k : d.Keys) keys.push_back(KeyJson(*k));
    return Json{{"Name", d.Name}, {"Domains", subs}, {"Keys", keys}};
}

Json LanguagesJson(const std::vector<Language>& languages) {
    Json list = Json::array();
    for (auto l : languages) list.push_back(Enums::ToString(l));
    return list;
}

// Indented JSON that keeps a list or object of plain values on one line when it fits, so a table
// reads as one line per text.
void Pretty(const Json& j, int depth, std::string& out) {
    // Counts the indentation and the bytes of the line, but not a member name in front of it or a
    // comma after it.
    constexpr std::size_t Width = 100;
    auto indent = [&](int d) { out.append(static_cast<std::size_t>(d) * 2, ' '); };
    if (!j.is_structured()) {
        out += Platform::JsonText(j);
        return;
    }
    if (j.empty()) {
        out += j.is_array() ? "[]" : "{}";
        return;
    }
    // Even an empty list or object counts as structured here, so its parent is always spread over
    // several lines.
    bool flat = true;
    for (const auto& v : j) flat = flat && !v.is_structured();
    if (flat) {
        std::string line = j.is_array() ? "[" : "{";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) line += ", ";
            first = false;
            // Only object iterators have a key; asking an array iterator for one throws.
            if (j.is_object()) line += Quote(it.key()) + ": ";
            line += Platform::JsonText(*it);
        }
        line += j.is_array() ? "]" : "}";
        // In the flat table a value object sits at depth 4. {"Language": "English", "Text": "Get"}
        // is 38 bytes, plus 8 for the indentation makes 46, so it stays on one line. A longer text
        // that passes 100 falls through to the layout below, and the line built here is dropped.
        if (line.size() + static_cast<std::size_t>(depth) * 2 <= Width) {
            out += line;
            return;
        }
    }
    // The opening bracket gets no indentation because the caller has already placed it, after the
    // indent or a member name. No line break follows the closing one either, so the caller can put
    // a comma there.
    out += j.is_array() ? "[\n" : "{\n";
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        indent(depth + 1);
        if (j.is_object()) out += Quote(it.key()) + ": ";
        Pretty(*it, depth + 1, out);
    }
    out += "\n";
    indent(depth);
    out += j.is_array() ? "]" : "}";
}

std::string Document(const Json& root) {
    std::string out;
    Pretty(root, 0, out);
    out += "\n";
    return out;
}

} // namespace

// Names and ids are each unique in the result, which the table's lookups need, as they throw on a
// second match. The name is checked first, so a key that repeats both is reported for its name.
PlainLocalizationData LocalizationFile::ParsePlain(const std::string& text, const std::string& source) {
    Reader reader(source);
    Json root = reader.Parse(text);
    reader.Expect(root, "", {"_languages", "_keys"});
    auto languages = reader.Languages(root);
    const Json& list = reader.Array(root, "", "_keys");
    std::vector<std::shared_ptr<Key>> keys;
    std::set<std::string> names, ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string path = Reader::Index("_keys", i);
        auto key = reader.ReadKey(list[i], path);
        if (!names.insert(key->Name).second) reader.Fail(path + ".Name", "repeats the key name " + Quote(key->Name));
        if (!ids.insert(key->Id).second) reader.Fail(path + ".Id", "repeats the key id " + Quote(key->Id));
        keys.push_back(key);
    }
    return PlainLocalizationData(std::move(languages), std::move(keys));
}

PlainLocalizationData LocalizationFile::LoadPlain(const std::filesystem::path& file) {
    return ParsePlain(ReadFile(file), file.string());
}

std::string LocalizationFile::WritePlain(const PlainLocalizationData& data) {
    Json keys = Json::array();
    for (const auto& k : data.Keys()) keys.push_back(KeyJson(*k));
    return Document(Json{{"_languages", LanguagesJson(data.Languages())}, {"_keys", keys}});
}

void LocalizationFile::SavePlain(const PlainLocalizationData& data, const std::filesystem::path& file) {
    WriteFile(file, WritePlain(data));
}

LocalizationData LocalizationFile::ParseTree(const std::string& text, const std::string& source) {
    Reader reader(source);
    Json root = reader.Parse(text);
    reader.Expect(root, "", {"_languages", "_domains"});
    auto languages = reader.Languages(root);
    const Json& list = reader.Array(root, "", "_domains");
    std::vector<std::shared_ptr<Domain>> domains;
    // The ids are shared by all top-level domains, while the names cover the top level only;
    // sub-domain names are not compared. As a domain is read in full before its name is checked,
    // an error inside it is reported first.
    std::set<std::string> names, ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string path = Reader::Index("_domains", i);
        auto domain = reader.ReadDomain(list[i], path, ids);
        if (!names.insert(domain->Name).second)
            reader.Fail(path + ".Name", "repeats the top-level domain name " + Quote(domain->Name));
        domains.push_back(domain);
    }
    return LocalizationData(std::move(languages), std::move(domains));
}

LocalizationData LocalizationFile::LoadTree(const std::filesystem::path& file) {
    return ParseTree(ReadFile(file), file.string());
}

// Only the top level is walked here; DomainJson goes down from each domain.
std::string LocalizationFile::WriteTree(const LocalizationData& data) {
    Json domains = Json::array();
    for (const auto& d : data.Domains()) domains.push_back(DomainJson(*d));
    return Document(Json{{"_languages", LanguagesJson(data.Languages())}, {"_domains", domains}});
}

void LocalizationFile::SaveTree(const LocalizationData& data, const std::filesystem::path& file) {
    WriteFile(file, WriteTree(data));
}

} // namespace Kestrel::Localization
