// The source that builds the tests' shared precompiled header (see vaultry_test in Modules.cmake).
