// The yardstick for the page's start: the least a page can do to show a board, one canvas filled with the
// board's colour, marked as the game's page marks its board.
const canvas = document.getElementById('board');
const context = canvas.getContext('2d');
context.fillStyle = '#8b6abc';
context.fillRect(0, 0, canvas.width, canvas.height);
requestAnimationFrame(() => performance.mark('board-shown'));
