// The page's one audio element, registered by the component that mounts it,
// and the source it was last given (the element itself answers it resolved).
let element: HTMLAudioElement | null = null;
let loadedSource = "";
let objectAddress = "";

export function attachAudio(audio: HTMLAudioElement | null) {
  element = audio;
  if (!audio) loadedSource = "";
}

export const audioElement = () => element;
export const audioSource = () => loadedSource;

// `playable` is what the element loads when it differs from the track's
// source (a local file read into memory).
export function setAudioSource(audio: HTMLAudioElement, source: string, playable: Blob | null = null) {
  if (objectAddress) URL.revokeObjectURL(objectAddress);
  objectAddress = playable ? URL.createObjectURL(playable) : "";
  loadedSource = source;
  audio.dataset.source = source;
  if (source) {
    audio.src = objectAddress || source;
  } else {
    audio.removeAttribute("src");
    audio.load();
  }
}
