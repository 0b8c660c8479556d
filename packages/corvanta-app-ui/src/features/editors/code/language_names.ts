// The languages the code detector names, as the kind menu offers them. Kept
// apart from the grammars so that the menus do not pull the editor in.
export const CODE_LANGUAGES = [
  "c", "cpp", "csharp", "css", "dart", "docker", "go", "html", "java", "javascript", "json", "jsx", "kotlin", "markdown", "php",
  "python", "regex", "ruby", "rust", "shell", "sql", "swift", "yaml",
] as const;

// A clip without a language is edited as JavaScript.
export const DEFAULT_LANGUAGE = "javascript";
