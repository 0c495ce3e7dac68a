// The one file of the target that precompiles the headers every test suite
// shares; the suites reuse its precompiled header. It links the test main
// and holds no test.
