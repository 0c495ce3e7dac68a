// The one file of the object library that precompiles the headers every test
// suite shares; the suites reuse its precompiled header.
