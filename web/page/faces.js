// The bundled faces, as the page brings them for a system that has none of them installed: under a family of
// their own, which the style sheet names after the installed one, so that an installed copy is always taken
// first. They are asked for once the game is playable, so that they take none of the link's room from what
// play waits for; until they come, the texts stand in a fallback face of the same metrics, where the system
// has one, and in its own sans-serif elsewhere.

const faces = [
  { file: 'fonts/regular.woff2', weight: 'normal', style: 'normal' },
  { file: 'fonts/bold.woff2', weight: 'bold', style: 'normal' },
  { file: 'fonts/italic.woff2', weight: 'normal', style: 'italic' },
];

/** Brings the faces in under `family`; resolves, once each has come or failed, to whether any came. */
export async function bringFaces(family) {
  const loads = faces.map(({ file, weight, style }) => {
    const face = new FontFace(family, `url("${file}") format("woff2")`, { weight, style, display: 'swap' });
    document.fonts.add(face);
    return face.load().then(() => true, () => false);
  });
  return (await Promise.all(loads)).includes(true);
}
