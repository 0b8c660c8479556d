// The Brazilian Portuguese texts that exist; a missing text falls back to English.
import type { PartialTexts } from "../texts";

const texts: PartialTexts = {
  common: {
    "Corvanta Application Error": "Erro do aplicativo Corvanta",
    "We apologize but you found a bug. Please report this issue to us and try again": "Desculpe, você encontrou um erro. Informe-nos sobre o problema e tente novamente",
    "Report and Try Again": "Informar e tentar novamente",
    "Restart": "Reiniciar",
    "if this error persists, try to restart the application or": "se o erro persistir, tente reiniciar o aplicativo ou",
    "contact us.": "fale conosco.",
    "Thank you!": "Obrigado!",
    "Thank you for reporting the error.": "Obrigado por informar o erro.",
    "Copy": "Copiar",
    "Paste": "Colar",
    "Copied": "Copiado",
    "Pasted": "Colado",
    "Paste in {{pastingCountDown}}...": "Colar em {{pastingCountDown}}...",
    "Add to clip or menu": "Adicionar a clipe ou menu",
    "Add to Clips or Menu": "Adicionar aos clipes ou ao menu",
    "You can add the selected text to your clips or menu. Please select the option below.": "Você pode adicionar o texto selecionado aos seus clipes ou ao seu menu. Selecione uma opção abaixo.",
    "Add Clip": "Adicionar clipe",
    "Add Menu": "Adicionar menu",
    "Cancel": "Cancelar",
    "Close": "Fechar",
    "Drop Zone": "Área de soltar",
    "Drag & Drop Path": "Arrastar e soltar caminho",
    "Add image": "Adicionar imagem",
    "We need to open a new window where you can drag & drop file, path or application.": "Precisamos abrir uma nova janela onde você pode arrastar e soltar um arquivo, caminho ou aplicativo.",
    "Drop image file here, or use a separate window for drag and drop.": "Solte o arquivo de imagem aqui ou use uma janela separada para arrastar e soltar.",
    "Open Window": "Abrir janela",
    "Hotkey does not work": "O atalho de teclado não funciona",
    "Loading...": "Carregando...",
  },
  common2: {
    "Welcome to Corvanta": "Bem-vindo ao <strong>Corvanta</strong>",
    "Please select your preferred language": "Selecione seu idioma preferido",
    "Start using Corvanta": "Começar a usar o Corvanta",
  },
  navbar: {
    "Clipboard History": "Histórico da área de transferência",
    "Clips": "Clipes",
    "Paste Menu": "Menu de colagem",
    "Settings": "Configurações",
  },
  settings: {
    "Collections": "Coleções",
    "History Settings": "Configurações do histórico",
    "User Preferences": "Preferências do usuário",
    "Backup and Restore": "Backup e restauração",
    "Security": "Segurança",
  },
};

export default texts;
