/*
 * Shows, adds, describes and deletes the pictures of one owner record, all through a single client
 * dataset. Exibe fills that dataset by way of AbreFotos and then runs the dialog; mostraMiniaturas
 * rebuilds the thumbnails so that list row n stands for record n + 1, and SelecionaFoto relies on
 * that match to move the dataset and load picture and text. Adding and deleting are applied to the
 * database at once, while typed text stays in the dataset as an open edit. m_mostrando silences
 * the widgets' signals while code is filling them.
 */
#include "UFotosDenuncia.h"

#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UVigilancia.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

TfrmFotosDenuncia::TfrmFotosDenuncia(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFotosDenuncia"));
    setWindowTitle(QStringLiteral("Fotos"));
    cdsFotos = new TClientDataSet(this, QStringLiteral("cdsFotos"));
    if (dmConexao) cdsFotos->SetConnection(&dmConexao->SQLConexao);
    cdsFotos->SetKeyGenerator(QStringLiteral("COD"), QStringLiteral("GEN_FOTOS"));

    grdFotos = componente<QListWidget>(this, "grdFotos");
    grdFotos->setViewMode(QListView::IconMode);
    grdFotos->setIconSize(QSize(86, 100));
    grdFotos->setGridSize(QSize(90, 120));
    grdFotos->setResizeMode(QListView::Adjust);
    grdFotos->setMovement(QListView::Static);
    // Four grid cells of 90 pixels plus 24 to spare give a fixed width of 384 pixels.
    grdFotos->setFixedWidth(4 * 90 + 24);
    grdFotos->setAccessibleName(QStringLiteral("Fotos"));
    sbxFoto = componente<QScrollArea>(this, "sbxFoto");
    imgFoto = componente<QLabel>(sbxFoto, "imgFoto");
    imgFoto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sbxFoto->setWidget(imgFoto);
    sbxFoto->setMinimumSize(400, 300);
    // The label's mouse events go through eventFilter, which turns a drag into scrolling of
    // sbxFoto.
    imgFoto->installEventFilter(this);
    memObsv = componente<QPlainTextEdit>(this, "memObsv");
    memObsv->setMaximumHeight(70);
    chkAjustar = botao<QCheckBox>(this, "chkAjustar", QStringLiteral("Ajustar imagem"));
    btnAdicionar = botao<QPushButton>(this, "btnAdicionar", QStringLiteral("Adicionar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(grdFotos, 0, 0, 3, 1);
    g->addWidget(sbxFoto, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Descrição.:"), memObsv, this, QStringLiteral("lblObsv")), 1, 1);
    g->addWidget(memObsv, 2, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(chkAjustar);
    botoes->addStretch();
    for (QPushButton* b : {btnAdicionar, btnExcluir, btnFechar}) botoes->addWidget(b);
    principal->addLayout(botoes);

    // clear() and setCurrentRow() raise this signal too, not only the user's choice, so
    // SelecionaFoto has to test m_mostrando.
    connect(grdFotos, &QListWidget::currentRowChanged, this, &TfrmFotosDenuncia::SelecionaFoto);
    connect(chkAjustar, &QCheckBox::toggled, this, [this] { mostraFoto(); });
    connect(memObsv, &QPlainTextEdit::textChanged, this, &TfrmFotosDenuncia::memObsvChange);
    connect(btnAdicionar, &QPushButton::clicked, this, &TfrmFotosDenuncia::btnAdicionarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmFotosDenuncia::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmFotosDenuncia::Exibe()
{
    FormShow();
    if (AoExibir) {
        // The zero timer can fire only when an event loop runs, and that is the one exec() starts
        // below, so the hook meets the window already shown.
        QTimer::singleShot(0, this, [this] {
            // The hook is copied first, so it may replace or clear AoExibir while it is running.
            const auto gancho = AoExibir;
            if (gancho && isVisible()) gancho(*this);
            if (isVisible()) close();
        });
    }
    exec();
}

void TfrmFotosDenuncia::FormShow()
{
    // Rearms FormClose, which does its work once per showing.
    m_fechado = false;
    AbreFotos();
}

// Only the two owner columns may name the owner.
void TfrmFotosDenuncia::AbreFotos()
{
    // The column name is joined into the SQL text because a column cannot be a bound parameter, so
    // it must match one of the two fixed names. Any other name returns here and leaves the dataset
    // as it was; the owner's code travels as a parameter.
    const QString campo = CampoDono.toUpper();
    if (campo != QLatin1String("DENUNCIA_COD") && campo != QLatin1String("POCO_COD")) return;
    cdsFotos->Close();
    cdsFotos->CommandText = QStringLiteral("Select f.cod, f.data, f.Obsv, f.foto, f.tipo, "
                                           " f.denuncia_cod, f.usuario_cod, f.poco_cod   from fotos f where ")
        + campo + QStringLiteral(" = ? ORDER BY COD");
    cdsFotos->SetParams({CodigoDono});
    cdsFotos->Open();
    mostraMiniaturas();
}

void TfrmFotosDenuncia::mostraMiniaturas()
{
    // Clearing the list changes its current row; without the flag SelecionaFoto would run against
    // a half-built list.
    m_mostrando = true;
    grdFotos->clear();
    for (int i = 0; i < cdsFotos->RecordCount(); ++i) {
        QPixmap p;
        // Rows are read by index, since the dataset's own position is needed below to choose the
        // thumbnail. Bytes that do not decode still get an item, which keeps list rows and records
        // in step.
        p.loadFromData(cdsFotos->RowValue(i, cdsFotos->FieldByName(QStringLiteral("FOTO"))->Index()).toByteArray());
        auto* item = new QListWidgetItem(QIcon(p.scaled(86, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation)),
                                         QString::number(i + 1), grdFotos);
        item->setSizeHint(QSize(90, 120));
    }
    m_mostrando = false;
    if (cdsFotos->RecordCount() > 0) {
        // RecNo counts from 1 and list rows from 0, so record 3 selects row 2; with no current
        // record the first photo is taken.
        grdFotos->setCurrentRow(cdsFotos->RecNo() > 0 ? cdsFotos->RecNo() - 1 : 0);
        // Called directly as well, so that picture and text are loaded even if the row did not
        // change and no signal came.
        SelecionaFoto(grdFotos->currentRow());
    } else {
        m_foto = QPixmap();
        mostraFoto();
        // Emptying the box raises textChanged, which must not be taken for typing.
        m_mostrando = true;
        memObsv->clear();
        m_mostrando = false;
    }
}

void TfrmFotosDenuncia::SelecionaFoto(int linha)
{
    if (m_mostrando || linha < 0 || linha >= cdsFotos->RecordCount()) return;
    // A description being edited is posted before the move, while the dataset still stands on the
    // photo it belongs to.
    if (cdsFotos->State() == TDataSetState::dsEdit) cdsFotos->Post();
    cdsFotos->SetRecNo(linha + 1);
    m_foto = QPixmap();
    m_foto.loadFromData(cdsFotos->FieldByName(QStringLiteral("FOTO"))->Value().toByteArray());
    // Without the flag, loading the stored text would reach memObsvChange and put the record into
    // edit mode though nobody typed.
    m_mostrando = true;
    memObsv->setPlainText(cdsFotos->FieldByName(QStringLiteral("OBSV"))->AsString());
    m_mostrando = false;
    mostraFoto();
}

// At its own size from the top left, or stretched over the view.
void TfrmFotosDenuncia::mostraFoto()
{
    if (m_foto.isNull()) {
        imgFoto->clear();
        // With no size left, the area has nothing to scroll after the last photo goes.
        imgFoto->resize(0, 0);
        return;
    }
    if (chkAjustar->isChecked()) {
        sbxFoto->setWidgetResizable(true);
        // The proportions are given up on purpose: a 400 x 800 picture in a 600 x 300 view becomes
        // 600 x 300. Scaling starts from m_foto, not from the pixmap shown, so repeated switching
        // loses no quality.
        imgFoto->setPixmap(m_foto.scaled(sbxFoto->viewport()->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else {
        sbxFoto->setWidgetResizable(false);
        imgFoto->setPixmap(m_foto);
        // With widgetResizable off the area leaves the label's size alone, so it has to be set to
        // the picture's for the scroll bars to cover all of it.
        imgFoto->resize(m_foto.size());
        sbxFoto->horizontalScrollBar()->setValue(0);
        sbxFoto->verticalScrollBar()->setValue(0);
    }
}

// Typing a description changes the selected photo, stored when the window closes.
void TfrmFotosDenuncia::memObsvChange()
{
    if (m_mostrando || !cdsFotos->Active() || cdsFotos->IsEmpty()) return;
    // Only the first keystroke opens the edit; later ones find the dataset in dsEdit and just
    // replace the value.
    if (cdsFotos->State() == TDataSetState::dsBrowse) cdsFotos->Edit();
    cdsFotos->SetValue(QStringLiteral("OBSV"), memObsv->toPlainText());
}

void TfrmFotosDenuncia::btnAdicionarClick()
{
    const QString arquivo = Dialogs::openFileName(
        QStringLiteral("Selecione uma imagem"), QString(),
        QStringLiteral("Todas as imagens (*.png *.jpeg *.bmp);;PNG (*.png);;JPEG (*.jpeg);;Bitmaps (*.bmp);;JPG (*.jpg)"));
    if (arquivo.isEmpty()) return;
    AdicionaArquivo(arquivo);
}

// The file's own bytes are stored once they decode as a picture of the kind
// its extension names (compared in upper case).
bool TfrmFotosDenuncia::AdicionaArquivo(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    // The limit itself is accepted: 1,024,000 bytes pass, 1,024,001 are refused before the file is
    // read.
    if (info.size() > TamanhoMaximo) {
        TFuncaoGeral::Mensagem(QStringLiteral("O arquivo não pode ter mais de 1 Mb!"));
        return false;
    }
    const QString ext = info.suffix().toUpper();
    // Stays empty for any other extension, and the test below then refuses the file without
    // opening it.
    QByteArray formato;
    if (ext == QLatin1String("PNG")) formato = "png";
    else if (ext == QLatin1String("JPEG") || ext == QLatin1String("JPG")) formato = "jpeg";
    else if (ext == QLatin1String("BMP")) formato = "bmp";
    QByteArray dados;
    QFile f(arquivo);
    bool valido = !formato.isEmpty() && f.open(QIODevice::ReadOnly);
    if (valido) {
        dados = f.readAll();
        QBuffer buffer(&dados);
        buffer.open(QIODevice::ReadOnly);
        QImageReader leitor(&buffer, formato);
        // The reader keeps to the format named by the extension instead of choosing one from the
        // bytes.
        leitor.setDecideFormatFromContent(false);
        valido = !leitor.read().isNull();
    }
    if (!valido) {
        TFuncaoGeral::Mensagem(QStringLiteral("O arquivo pode estar corrompido ou ser incompatível.\n"
                                              "Por favor, selecione outro arquivo!"));
        return false;
    }
    try {
        if (!cdsFotos->Active()) AbreFotos();
        // AbreFotos returns quietly when CampoDono is not an accepted column, so the dataset may
        // still be closed here.
        if (!cdsFotos->Active()) return false;
        // Ends a description edit still open on the selected photo before the new record is
        // started.
        cdsFotos->CheckBrowseMode();
        cdsFotos->Append();
        cdsFotos->SetValue(CampoDono.toUpper(), CodigoDono);
        cdsFotos->SetValue(QStringLiteral("DATA"), dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
        cdsFotos->SetValue(QStringLiteral("TIPO"), Tipo);
        // The new photo takes whatever text is in the description box at this moment.
        cdsFotos->SetValue(QStringLiteral("OBSV"), memObsv->toPlainText());
        cdsFotos->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
        cdsFotos->SetValue(QStringLiteral("FOTO"), dados);
        cdsFotos->Post();
        if (cdsFotos->ApplyUpdates(0) != 0) {
            // A non-zero result means errors, so the pending changes are dropped and the
            // thumbnails redrawn from what remains.
            cdsFotos->CancelUpdates();
            mostraMiniaturas();
            return false;
        }
    } catch (const DbError& e) {
        // The exception may come while the record is still being filled, so the open insert is
        // cancelled before the pending changes are.
        cdsFotos->Cancel();
        cdsFotos->CancelUpdates();
        Vigilancia::ErroAoGravar(e, QStringLiteral("FOTOS"));
        mostraMiniaturas();
        return false;
    }
    // mostraMiniaturas selects the thumbnail of the current record, so moving to the end first
    // makes the added photo the chosen one.
    cdsFotos->Last();
    mostraMiniaturas();
    return true;
}

void TfrmFotosDenuncia::btnExcluirClick()
{
    if (!cdsFotos->Active() || cdsFotos->IsEmpty()) return;
    try {
        // An unfinished description edit is given up first, as its record is about to go.
        cdsFotos->Cancel();
        cdsFotos->Delete();
        if (cdsFotos->ApplyUpdates(0) != 0) cdsFotos->CancelUpdates();
    } catch (const DbError& e) {
        cdsFotos->CancelUpdates();
        Vigilancia::ErroAoGravar(e, QStringLiteral("FOTOS"), QStringLiteral("Ocorreu um erro ao tentar excluir o registro."));
    }
    mostraMiniaturas();
}

// A changed description is stored with the user, and the kind and date when empty.
void TfrmFotosDenuncia::FormClose()
{
    if (m_fechado) return;
    // Set before the work, so a second close event does not store again or repeat an error
    // message.
    m_fechado = true;
    // In browse state there is no open edit, and the photo's user is left unchanged.
    if (!cdsFotos->Active() || cdsFotos->State() != TDataSetState::dsEdit) return;
    try {
        cdsFotos->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
        if (cdsFotos->FieldByName(QStringLiteral("TIPO"))->AsString().isEmpty()) cdsFotos->SetValue(QStringLiteral("TIPO"), Tipo);
        if (cdsFotos->FieldByName(QStringLiteral("DATA"))->IsNull())
            cdsFotos->SetValue(QStringLiteral("DATA"), dmGeral ? dmGeral->DataSessao : QDate::currentDate());
        cdsFotos->Post();
        if (cdsFotos->ApplyUpdates(0) != 0) cdsFotos->CancelUpdates();
    } catch (const DbError& e) {
        cdsFotos->CancelUpdates();
        Vigilancia::ErroAoGravar(e, QStringLiteral("FOTOS"));
    }
}

void TfrmFotosDenuncia::closeEvent(QCloseEvent* event)
{
    FormClose();
    QDialog::closeEvent(event);
}

// Without stretching, the picture is dragged with the mouse.
bool TfrmFotosDenuncia::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgFoto && !chkAjustar->isChecked()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Global coordinates are used because the label itself moves under the mouse as the
            // area scrolls; positions relative to it would shift with each step.
            m_arrasto = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        } else if (event->type() == QEvent::MouseMove && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
            const QPoint p = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            const QPoint d = p - m_arrasto;
            m_arrasto = p;
            // The bars move against the mouse so the picture follows it: a drag of 10 pixels to
            // the right lowers the horizontal value by 10. The bars keep the value within their
            // range at the edges.
            sbxFoto->horizontalScrollBar()->setValue(sbxFoto->horizontalScrollBar()->value() - d.x());
            sbxFoto->verticalScrollBar()->setValue(sbxFoto->verticalScrollBar()->value() - d.y());
        }
    }
    return QDialog::eventFilter(watched, event);
}
