import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { BrowserRouter, Route, Routes, useLocation, useNavigate } from "react-router";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { startTextService } from "../i18n/service";
import SettingsLayout from "../features/settings/SettingsLayout";
import { installFakeBackend } from "../test/fake_backend";
import { useReturnRoute } from "./return_route";
import { uiStore } from "./ui_store";

beforeAll(async () => {
  installFakeBackend("main");
  await startTextService("en");
});

afterEach(() => cleanup());

// A main view as far as the return route goes: it records itself and opens the settings.
function View() {
  useReturnRoute();
  const navigate = useNavigate();
  return <button type="button" onClick={() => void navigate("/app-settings/history", { replace: true })}>settings</button>;
}

function Where() {
  return <output data-testid="path">{useLocation().pathname}</output>;
}

describe("the settings' return route", () => {
  it.each(["/history", "/menu"])("Back from the settings opened on %s returns there", (path) => {
    uiStore.getState().set({ returnRoute: path === "/menu" ? "/history" : "/menu" });
    history.replaceState(null, "", path);
    render(
      <BrowserRouter>
        <Routes>
          <Route path="/history" element={<View />} />
          <Route path="/menu" element={<View />} />
          <Route path="/app-settings" element={<SettingsLayout />}><Route path="history" element={<p>history settings</p>} /></Route>
        </Routes>
        <Where />
      </BrowserRouter>,
    );
    fireEvent.click(screen.getByText("settings"));
    expect(screen.getByTestId("path").textContent).toBe("/app-settings/history");
    fireEvent.click(document.querySelector("#app-settings-back_tour")!);
    expect(screen.getByTestId("path").textContent).toBe(path);
  });
});
