#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Platform {

// The persistent key/value store: ints, floats and strings under text keys. A key holds one kind;
// reading it as another kind returns the default. Writes are visible at once; Flush() makes them
// durable (a crash after Flush keeps them, a crash before may lose them but never corrupts the store).
class IPrefs {
public:
    virtual ~IPrefs() = default;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Flush() = 0;
};

// Keeps everything in memory; for tests and for runs that must not touch the disk.
class MemoryPrefs : public IPrefs {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(const std::string& key, int d = 0) const override { return Get<int>(key, d); }
    float GetFloat(const std::string& key, float d = 0.0f) const override { return Get<float>(key, d); }
    std::string GetString(const std::string& key, const std::string& d = "") const override {
        return Get<std::string>(key, d);
    }
    void SetInt(const std::string& key, int v) override { _values[key] = v; }
    void SetFloat(const std::string& key, float v) override { _values[key] = v; }
    void SetString(const std::string& key, const std::string& v) override { _values[key] = v; }
    bool HasKey(const std::string& key) const override { return _values.count(key) != 0; }
    void DeleteKey(const std::string& key) override { _values.erase(key); }
    void DeleteAll() override { _values.clear(); }
    void Flush() override { ++_flushes; }
    int Flushes() const { return _flushes; }

private:
    template <class T>
    T Get(const std::string& key, const T& d) const {
        auto it = _values.find(key);
        if (it == _values.end()) return d;
        if (auto p = std::get_if<T>(&it->second)) return *p;
        return d;
    }
    std::map<std::string, Value> _values;
    int _flushes = 0;
};

} // namespace Platform
