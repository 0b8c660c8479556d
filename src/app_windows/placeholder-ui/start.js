// Stands in for the front end when it has not been built: calls the start-up
// command through the page bridge and shows the answer.
(() => {
  const bridge = window.__corvantaBridge;
  const show = (text) => { document.getElementById("answer").textContent = text; };
  bridge.post("app_ready", {}).then((text) => {
    const reply = JSON.parse(text);
    show(reply.ok ? "app_ready: " + reply.value : "app_ready failed: " + reply.error);
  });
})();
