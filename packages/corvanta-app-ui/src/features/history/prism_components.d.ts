// The grammar files of the highlighter register themselves; they export nothing.
declare module "prismjs/components/*";
