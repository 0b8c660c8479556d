// The page's one audio element, registered by the component that mounts it,
// and the source it was last given (the element itself answers it resolved).
let element: HTMLAudioElement | null = null;
let loadedSource = "";

export function attachAudio(audio: HTMLAudioElement | null) {
  element = audio;
  if (!audio) loadedSource = "";
}

export const audioElement = () => element;
export const audioSource = () => loadedSource;

export function setAudioSource(audio: HTMLAudioElement, source: string) {
  loadedSource = source;
  if (source) {
    audio.src = source;
  } else {
    audio.removeAttribute("src");
    audio.load();
  }
}
