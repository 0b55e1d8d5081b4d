// The byte-built zips of the archive tests, for the hostile packages of these tests.
#include "tests/runtime/archive/raw_zip_fixture.cpp"  // NOLINT: one definition, two programs
