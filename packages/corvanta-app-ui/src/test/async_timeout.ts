import { configure } from "@testing-library/dom";

// Waits for what a render shows: a busy machine (CI beside the real-window
// cases) stretches a jsdom render past the one-second default, and a failure
// still fails, only later.
configure({ asyncUtilTimeout: 5000 });
