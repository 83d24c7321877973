/*
 * Counts the lots of one warehouse on one day and turns differences from the stored balance into
 * stock movements. Opening a day loads its saved lines into the in-memory dataset cdsAjSimpl, and
 * the day counts as open while that dataset is active. Counted lots are appended beside them;
 * SITUACAO tells saved lines ("G") from new ones ("I"), and a save writes just the new lines that
 * differ. Control runs from the date field through abreDia and CarregaAjustes to btnMaisClick,
 * then BtnAjustarClick and grava. Medicines and materials share the code, with Tipo choosing
 * tables and texts.
 */
#include "UAjusteInvSimp.h"
#include "UTelaEstoque.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

REGISTRA_CLASSE(TFrmAjusteInvSimpMed);
REGISTRA_CLASSE(TFrmAjusteInvSimpMat);

namespace {

// Used both to show dates and to parse them back, so what one method puts in a field another can
// read with QDate::fromString.
const QString Formato = QStringLiteral("dd/MM/yyyy");

// The "Sit." column shows whether the count raised, lowered or kept the balance.
class TModeloContagem : public TDataSetModel {
public:
    // Keeps its own pointer to the dataset because data() compares two fields of the row, not just
    // the one behind the cell.
    TModeloContagem(TClientDataSet* ds, QObject* parent) : TDataSetModel(ds, parent), m_ds(ds) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Column 6 is SITUACAO in the list given to SetColumns in abreGrade; reordering that list
        // means changing this number too, or the arrows land on another column.
        if (role == Qt::DecorationRole && index.column() == 6) {
            // Reads by row number through RowValue, so painting the grid does not move the
            // dataset's current record, which btnMenosClick and grdAjusteDblClick act on. With
            // NOVA 9 and ORIG 12 the icon is the down arrow; equal values give the apply icon.
            const int nova = m_ds->RowValue(index.row(), m_ds->FieldByName(QStringLiteral("NOVA"))->Index()).toInt();
            const int orig = m_ds->RowValue(index.row(), m_ds->FieldByName(QStringLiteral("ORIG"))->Index()).toInt();
            const auto figura = nova > orig ? QStyle::SP_ArrowUp : nova < orig ? QStyle::SP_ArrowDown : QStyle::SP_DialogApplyButton;
            return QApplication::style()->standardIcon(figura);
        }
        return TDataSetModel::data(index, role);
    }

private:
    TClientDataSet* m_ds;
};

// Words the change with a positive amount: 12 counted as 9 gives "Diminuiu: 3", 12 counted as 15
// gives "Aumentou: 3". Used for loaded and new lines alike, so both read the same on the receipt.
QString descricao(int orig, int nova)
{
    if (nova == orig) return QStringLiteral("Sem Alteração");
    return nova > orig ? QStringLiteral("Aumentou: ") + QString::number(nova - orig)
                       : QStringLiteral("Diminuiu: ") + QString::number(orig - nova);
}

} // namespace

TFrmAjusteInvSimpMed::TFrmAjusteInvSimpMed(QWidget* parent) : TFrmAjusteInvSimp(TTipoEstoque::Medicamento(), parent)
{
    setObjectName(QStringLiteral("FrmAjusteInvSimpMed"));
    setWindowTitle(QStringLiteral("Ajuste de Inventário Simplificado de Medicamentos"));
}

TFrmAjusteInvSimpMat::TFrmAjusteInvSimpMat(QWidget* parent) : TFrmAjusteInvSimp(TTipoEstoque::Material(), parent)
{
    setObjectName(QStringLiteral("FrmAjusteInvSimpMat"));
    setWindowTitle(QStringLiteral("Ajuste de Inventário Simplificado de Materiais"));
}

// The dataset and its fields are built first, then the widgets, then the connections: conecta
// installs filters on widgets that montaTela creates. The dataset stays closed here, so the screen
// starts with no day open.
TFrmAjusteInvSimp::TFrmAjusteInvSimp(const TTipoEstoque& tipo, QWidget* parent) : TfrmCustomBase(parent), Tipo(tipo)
{
    cdsAjSimpl = new TClientDataSet(this, tipo.EhMedicamento() ? QStringLiteral("cdsAjSimplMedic") : QStringLiteral("cdsAjSimplMater"));
    cdsAjSimpl->Tag = 3;
    // Defines one field with its caption; the dataset has no query behind it, so this list is its
    // whole structure and CreateDataSet in abreGrade builds from it.
    const auto campo = [&](const QString& nome, DbType t, int tamanho, const QString& rotulo) {
        cdsAjSimpl->AddField(nome, t, tamanho)->DisplayLabel = rotulo;
    };
    campo(QStringLiteral("CODPECA"), DbType::BigInt, 0, QStringLiteral("Código"));
    campo(QStringLiteral("NOVA"), DbType::Integer, 0, QStringLiteral("Ficou"));
    campo(QStringLiteral("ORIG"), DbType::Integer, 0, QStringLiteral("Antes"));
    campo(QStringLiteral("LOTE"), DbType::Varchar, 10, QStringLiteral("Lote"));
    campo(QStringLiteral("VALID"), DbType::Date, 0, QStringLiteral("Validade"));
    campo(QStringLiteral("DESCRICAO"), DbType::Varchar, 200, QStringLiteral("Situação"));
    campo(QStringLiteral("NOMEALMOX"), DbType::Varchar, 50, QStringLiteral("Almoxarifado"));
    // The name field is called differently per kind of stock, so other methods reach it through
    // campoNome() and not by a literal. It holds 100 characters for medicines and 50 for
    // materials.
    campo(campoNome(), DbType::Varchar, tipo.EhMedicamento() ? 100 : 50, QStringLiteral("Nome"));
    campo(QStringLiteral("SITUACAO"), DbType::Varchar, 1, QStringLiteral("Sit."));
    campo(QStringLiteral("DIFER"), DbType::Integer, 0, QStringLiteral("Ajuste"));
    montaTela();
    conecta();
}

void TFrmAjusteInvSimp::montaTela()
{
    // Makes a field display-only: no typing, and no focus either, so tabbing passes it by and goes
    // to the fields the user fills in.
    const auto leitura = [](QLineEdit* e) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    };
    edtData = componente<QLineEdit>(this, "edtData");
    // The mask keeps the slashes in place, so a date left blank still reads as "//" and not as
    // empty text. That is why ValidaAjuste tests it with TDateEdit::IsEmptyDate and not isEmpty().
    edtData->setInputMask(QStringLiteral("99/99/9999;_"));
    edtData->setMaximumWidth(100);
    spbtnPesqData = botao<QToolButton>(this, "spbtnPesqData", QStringLiteral("..."));
    // Without focus of its own, the search button does not pull the focus out of the date field
    // when clicked, which would run edtDataExit and open the day before a date was picked.
    spbtnPesqData->setFocusPolicy(Qt::NoFocus);
    edtDiaSemana = componente<QLineEdit>(this, "edtDiaSemana");
    leitura(edtDiaSemana);
    edtCodAlmox = componente<QLineEdit>(this, "edtCodAlmox");
    leitura(edtCodAlmox);
    edtCodAlmox->setMaximumWidth(70);
    edtNomeAlmox = componente<QLineEdit>(this, "edtNomeAlmox");
    leitura(edtNomeAlmox);
    edtObs = componente<QLineEdit>(this, "edtObs");
    edtCodItem = componente<QLineEdit>(this, "edtCodItem");
    edtCodItem->setMaximumWidth(90);
    spbtnPesqItem = botao<QToolButton>(this, "spbtnPesqItem", QStringLiteral("..."));
    spbtnPesqItem->setFocusPolicy(Qt::NoFocus);
    edtNomeItem = componente<QLineEdit>(this, "edtNomeItem");
    edtNomeItem->setAccessibleName(QStringLiteral("Nome do item"));
    leitura(edtNomeItem);
    edtValidade = componente<QLineEdit>(this, "edtValidade");
    edtValidade->setMaximumWidth(100);
    edtLote = componente<QLineEdit>(this, "edtLote");
    // Matches the 10 characters of the LOTE field in the dataset.
    edtLote->setMaxLength(10);
    edtNova = componente<QLineEdit>(this, "edtNova");
    // Eight digits go up to 99999999, which fits the int that btnMaisClick converts the count to.
    edtNova->setMaxLength(8);
    edtAtual = componente<QLineEdit>(this, "edtAtual");
    leitura(edtAtual);
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("Item &+"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("Item &-"));
    grdAjuste = componente<QTableView>(this, "grdAjuste");
    grdAjuste->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAjuste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BtnAjustar = botao<QPushButton>(this, "BtnAjustar", QStringLiteral("Gravar (F4)"));
    BtnAjustar->setToolTip(QStringLiteral("Grava  as alterações"));
    auto* menu = new QMenu(BtnAjustar);
    // An action group is exclusive by default, so one of the two save modes is checked at a time.
    auto* grupo = new QActionGroup(menu);
    actGravar = menu->addAction(QStringLiteral("Gravar"));
    actGravarInserir = menu->addAction(QStringLiteral("Gravar e inserir"));
    for (QAction* a : {actGravar, actGravarInserir}) {
        a->setCheckable(true);
        grupo->addAction(a);
    }
    // The default mode clears the screen after a save. The menu is attached for materials alone;
    // BtnAjustarClick makes the same test on Tipo, so a medicine save clears the screen whatever
    // the actions say.
    actGravarInserir->setChecked(true);
    if (!Tipo.EhMedicamento()) BtnAjustar->setMenu(menu);
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnCancelar->setToolTip(QStringLiteral("Cancela o lançamento"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnImprimir->setToolTip(QStringLiteral("Imprimi o comprovante"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    chkImprimir = botao<QCheckBox>(this, "chkImprimir", texto("Imprimir após ajustar", "Imprimir após gravar"));

    auto* cab = new QGridLayout;
    cab->addWidget(rotulo(QStringLiteral("Data do Ajuste:"), edtData, this), 0, 0);
    auto* l0 = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{edtData, spbtnPesqData, edtDiaSemana, edtCodAlmox, edtNomeAlmox}) l0->addWidget(w);
    cab->addLayout(l0, 0, 1);
    cab->addWidget(rotulo(QStringLiteral("Observações:"), edtObs, this), 1, 0);
    cab->addWidget(edtObs, 1, 1);
    cab->addWidget(rotulo(texto("Medicam.:", "Material:"), edtCodItem, this), 2, 0);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(edtCodItem);
    l2->addWidget(spbtnPesqItem);
    l2->addWidget(edtNomeItem);
    cab->addLayout(l2, 2, 1);
    auto* l3 = new QHBoxLayout;
    l3->addWidget(rotulo(QStringLiteral("Validade:"), edtValidade, this));
    l3->addWidget(edtValidade);
    l3->addWidget(rotulo(QStringLiteral("Lote:"), edtLote, this));
    l3->addWidget(edtLote);
    l3->addWidget(rotulo(QStringLiteral("Nova:"), edtNova, this));
    l3->addWidget(edtNova);
    l3->addWidget(rotulo(QStringLiteral("Atual:"), edtAtual, this));
    l3->addWidget(edtAtual);
    l3->addWidget(btnMais);
    l3->addWidget(btnMenos);
    cab->addLayout(l3, 3, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cab);
    principal->addWidget(grdAjuste, 1);
    auto* rodape = linhaDeBotoes({BtnAjustar, btnCancelar, btnImprimir, btnFechar});
    rodape->insertWidget(0, chkImprimir);
    principal->addLayout(rodape);
}

// Routes focus and key events of the entry fields to eventFilter, and button clicks straight to
// their handlers. A field missing from the filter list gets no F2 search, digit check or exit
// handling.
void TFrmAjusteInvSimp::conecta()
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtData, edtCodItem, edtValidade, edtNova, edtLote}) w->installEventFilter(this);
    // Mouse events of a table view arrive at its viewport, so the filter goes there; on the view
    // itself the double click would not be seen.
    grdAjuste->viewport()->installEventFilter(this);
    connect(spbtnPesqData, &QToolButton::clicked, this, &TFrmAjusteInvSimp::spbtnPesqDataClick);
    connect(spbtnPesqItem, &QToolButton::clicked, this, &TFrmAjusteInvSimp::spbtnPesqItemClick);
    connect(btnMais, &QPushButton::clicked, this, &TFrmAjusteInvSimp::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TFrmAjusteInvSimp::btnMenosClick);
    connect(BtnAjustar, &QPushButton::clicked, this, &TFrmAjusteInvSimp::BtnAjustarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmAjusteInvSimp::btnCancelarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TFrmAjusteInvSimp::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFrmAjusteInvSimp::btnFecharClick);
}

// Stands in for per-field enter, exit and key handlers. Apart from the swallowed keys, events go
// on to the base class after the handler ran, so the widget still gets its normal focus and mouse
// behaviour.
bool TFrmAjusteInvSimp::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // F2 opens the search that belongs to the field: days, items, or lots from the expiry
        // field. It is consumed in the other filtered fields too, where it does nothing.
        if (k->key() == Qt::Key_F2) {
            if (watched == edtData) spbtnPesqDataClick();
            else if (watched == edtCodItem) spbtnPesqItemClick();
            else if (watched == edtValidade) PesquisaLote();
            return true;
        }
        const QString t = k->text();
        // Lets just digits into the item code and the count. Backspace, Enter and Ctrl
        // combinations carry empty or non-printing text, so they pass the test and keep working.
        if ((watched == edtCodItem || watched == edtNova) && !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
    } else if (tipo == QEvent::FocusIn && watched == edtData) {
        edtDataEnter();
    } else if (tipo == QEvent::FocusOut) {
        if (watched == edtData) edtDataExit();
        else if (watched == edtCodItem) edtCodItemExit();
        else if (watched == edtLote) TFuncaoLocal::AjustaMaiusculasLote(edtLote);
    } else if (tipo == QEvent::MouseButtonDblClick && watched == grdAjuste->viewport()) {
        grdAjusteDblClick();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- opening and the day

void TFrmAjusteInvSimp::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PosicionaForm(objectName(), 2, 5);
    resize(width(), 510);
    TelaEstoque::fixaTexto(edtCodAlmox, dmConexao ? dmConexao->CodigoAlmoxarifado : QString());
    edtNomeAlmox->setText(TAjusteComum::NomeAlmoxarifado(edtCodAlmox->text().toInt()));
    edtData->setText(TAjusteComum::DataSessao().toString(Formato));
    DataAnterior = edtData->text();
    edtData->setFocus(Qt::OtherFocusReason);
}

// The open dataset is the single sign that a day is loaded; there is no separate flag to keep in
// step. abreGrade turns it on and btnCancelarClick turns it off.
bool TFrmAjusteInvSimp::DiaAberto() const { return cdsAjSimpl->Active(); }

// An unfinished or impossible date, such as 31/02/2024, gives an invalid QDate, which abreDia
// tests before it queries.
QDate TFrmAjusteInvSimp::data() const { return QDate::fromString(edtData->text(), Formato); }

// Gives an empty, active dataset, dropping whatever was listed. The model is made on the first
// call and kept for later ones, since it points at the same dataset object through each close and
// reopen.
void TFrmAjusteInvSimp::abreGrade()
{
    cdsAjSimpl->Close();
    cdsAjSimpl->CreateDataSet();
    if (!m_modelo) {
        m_modelo = new TModeloContagem(cdsAjSimpl, this);
        // The position of SITUACAO here, the seventh entry and so index 6, is the one
        // TModeloContagem draws its icon in.
        m_modelo->SetColumns({QStringLiteral("CODPECA"), campoNome(), QStringLiteral("LOTE"), QStringLiteral("VALID"),
                              QStringLiteral("ORIG"), QStringLiteral("DIFER"), QStringLiteral("SITUACAO"), QStringLiteral("NOVA")});
        grdAjuste->setModel(m_modelo);
    }
}

// Follows the date text just while no day is open. Once one is, DataAnterior keeps the date the
// day was opened with, and the lock checks in ValidaAjuste and btnMenosClick go by it.
void TFrmAjusteInvSimp::edtDataEnter()
{
    if (!DiaAberto()) DataAnterior = edtData->text();
}

// Leaving the date field opens the day, unless one is open or being opened.
void TFrmAjusteInvSimp::edtDataExit()
{
    if (DiaAberto() || m_abrindo) return;
    // When the focus is moving to the close button the user is leaving, so the questions and
    // queries of abreDia are skipped.
    if (QApplication::focusWidget() == btnFechar) return;
    abreDia();
}

// Checks warehouse and date, asks before going on with a day that already has documents, then
// loads it. Each refusal leaves the dataset closed, so callers such as btnMaisClick learn the
// outcome by testing DiaAberto() afterwards.
void TFrmAjusteInvSimp::abreDia()
{
    if (DiaAberto() || m_abrindo) return;
    // The messages and questions below take the focus, which can fire the date field's exit again
    // while this method is still running. The flag stops that second entry, and each return from
    // here on goes through fim() to clear it.
    m_abrindo = true;
    const QDate d = data();
    edtDiaSemana->setText(d.isValid() ? TFuncaoGeral::DiaSemana(d, true, false) : QString());
    const auto fim = [this] { m_abrindo = false; };
    if (edtCodAlmox->text().trimmed().isEmpty()) return fim();
    if (edtNomeAlmox->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Almoxarifado inexistente ou não cadastrado!"));
        return fim();
    }
    if (!d.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("'") + edtData->text() + QStringLiteral("' não é uma data válida"), edtData);
        return fim();
    }
    // Counts documents of this kind, day and warehouse whichever screen wrote them, as the query
    // does not filter on origin. With zero the question is skipped and the day opens with an empty
    // list.
    const int existe = dmConexao->SQLConexao
                           .selectValue(QStringLiteral("select count(*) from MVESTOQUE where DATA = ? and ALMO = ? and TIPOEST = ?"),
                                        {d, edtCodAlmox->text().toLongLong(), Tipo.TipoEst})
                           .toInt();
    if (existe > 0
        && Dialogs::message(TMsgIcon::Question, Tipo.Substantivo,
                            QStringLiteral("Já existe um ajuste de inventário para esta data deste almoxarifado, Continuar?"),
                            mbYes | mbNo)
               != mbYes) {
        edtData->setFocus(Qt::OtherFocusReason);
        return fim();
    }
    // Has to be set before the day opens, because edtDataEnter stops updating it from then on.
    DataAnterior = edtData->text();
    CarregaAjustes();
    if (Dialogs::message(TMsgIcon::Question, Tipo.Substantivo,
                         texto("Deseja emitir um relatório de contagem dos medicamentos deste almoxarifado antes de realizar o ajuste?",
                               "Deseja emitir um relatório de contagem dos materiais deste almoxarifado antes de realizar o ajuste?"),
                         mbYes | mbNo)
        == mbYes)
        ImprimeContagem();
    edtObs->setFocus(Qt::OtherFocusReason);
    fim();
}

// Rebuilds the list from the database, gathering the lines of the day's documents for this
// warehouse into one dataset. It replaces the list, so new lines not yet saved are lost; that is
// why BtnAjustarClick calls it just after a successful grava.
void TFrmAjusteInvSimp::CarregaAjustes()
{
    // The loop reads columns by position: 3 is QUANT, 4 QTDORIG, 5 DESCRICAO, 7 TIPOOP, 8 the
    // short name, 9 the warehouse name. A change to the select list must be carried into those
    // indexes. The left joins keep lines whose product or warehouse record is gone.
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select i.CODPECA, i.LOTE, i.VALID, i.QUANT, i.QTDORIG, i.DESCRICAO, m.COD, m.TIPOOP, p.NOMEABR, "
                       "a.NOME_ALMOXARIFADO from MVESTOQUE2 i join MVESTOQUE m on m.COD = i.CODMV left join ")
            + Tipo.TabelaProduto
            + QStringLiteral(" p on p.COD = i.CODPECA left join ALMOXARIFADOS a on a.CODI_ALMOXARIFADO = m.ALMO "
                             "where m.TIPOEST = ? and m.ALMO = ? and m.DATA = ? order by i.CODPECA"),
        {Tipo.TipoEst, edtCodAlmox->text().toLongLong(), data()});
    abreGrade();
    for (const QVariantList& l : linhas) {
        int orig = 0;
        if (!l[4].isNull()) {
            orig = l[4].toInt();
        } else {
            // Older lines kept the balance before only in their text ("12 menos 3 ficou 9").
            const QString d = l[5].toString();
            // Both "menos" and "mais" start with m, so " m" ends the first number in either
            // wording: in "12 menos 3 ficou 9" it is found at 2, and the two characters before it
            // give 12. Text without that pattern gives 0.
            const int m = int(d.indexOf(QLatin1String(" m")));
            orig = m > 0 ? d.left(m).trimmed().toInt() : 0;
        }
        const int quant = l[3].toInt();
        // QUANT is stored without a sign and the document's TIPOOP gives the direction: with 12
        // before and 3 moved, type 1 gives 15 and other types give 9.
        const int nova = l[7].toInt() == 1 ? orig + quant : orig - quant;
        cdsAjSimpl->Append();
        cdsAjSimpl->SetValue(QStringLiteral("CODPECA"), l[0]);
        cdsAjSimpl->SetValue(QStringLiteral("LOTE"), l[1]);
        cdsAjSimpl->SetValue(QStringLiteral("VALID"), l[2]);
        cdsAjSimpl->SetValue(QStringLiteral("ORIG"), orig);
        cdsAjSimpl->SetValue(QStringLiteral("NOVA"), nova);
        // A loaded line keeps the stored quantity as it is, while btnMaisClick puts in a signed
        // difference. grava skips "G" lines, so its sort and its test of the sign see signed
        // values alone.
        cdsAjSimpl->SetValue(QStringLiteral("DIFER"), quant);
        cdsAjSimpl->SetValue(QStringLiteral("NOMEALMOX"), l[9]);
        cdsAjSimpl->SetValue(campoNome(), l[8]);
        // Marks the line as already in the stock, which keeps grava from moving the balance a
        // second time.
        cdsAjSimpl->SetValue(QStringLiteral("SITUACAO"), QStringLiteral("G"));
        cdsAjSimpl->SetValue(QStringLiteral("DESCRICAO"), descricao(orig, nova));
        cdsAjSimpl->Post();
    }
    // Makes the loaded rows the dataset's starting state, so they do not count as pending inserts.
    cdsAjSimpl->MergeChangeLog();
    cdsAjSimpl->SortBy(QStringLiteral("CODPECA"));
}

// Builds the query for the counting sheet. Its placeholders are the warehouse and then, if
// vencidos is set, the limit date; ImprimeContagem fills them in that order. A lot that expires on
// the limit date itself is included.
QString TFrmAjusteInvSimp::SQLContagem(const TTipoEstoque& tipo, bool vencidos)
{
    return QStringLiteral("select distinct e.COD as CodMater, c.CODIGO as CodClass, p.NOMEABR, p.NOME, e.LOTE, e.VALID, ")
        + (tipo.EhMedicamento() ? QStringLiteral("cast(e.QT as integer)") : QStringLiteral("e.QT")) + QStringLiteral(" as QT from ")
        + tipo.Tabela + QStringLiteral(" e join ") + tipo.TabelaProduto + QStringLiteral(" p on p.COD = e.COD left join ")
        + tipo.TabelaClasse + QStringLiteral(" c on c.CODRED = p.") + tipo.ColunaClasse + QStringLiteral(" where e.ALMO = ?")
        + (vencidos ? QStringLiteral(" and e.VALID <= ?") : QString()) + QStringLiteral(" order by p.NOMEABR desc");
}

// Prints what the stock table holds now, not the lines of the adjustment, so the user has a sheet
// to count against. With no lots found it tells the user and opens no preview.
void TFrmAjusteInvSimp::ImprimeContagem()
{
    const bool vencidos = Dialogs::message(TMsgIcon::Question, Tipo.Substantivo, QStringLiteral("Somente os vencidos?"), mbYes | mbNo)
        == mbYes;
    QVariantList params{edtCodAlmox->text().toLongLong()};
    if (vencidos) params << TAjusteComum::DataSessao();
    const QString sql = SQLContagem(Tipo, vencidos);
    const auto linhas = dmConexao->SQLConexao.select(sql, params);
    if (linhas.isEmpty()) {
        TFuncaoGeral::Mensagem(vencidos ? texto("Não existem Medicamentos vencidos neste almoxarifado",
                                                "Não existem Materiais vencidos neste almoxarifado")
                                        : texto("Não existem Medicamentos implantados neste almoxarifado",
                                                "Não existem Materiais implantados neste almoxarifado"));
        return;
    }
    TListaRelatorio r;
    r.Titulo = texto("Contagem de Medicamentos", "Contagem de Materiais");
    r.Cabecalho << QStringLiteral("Data do Ajuste: ") + edtData->text()
                << QStringLiteral("Almoxarifado: ") + edtCodAlmox->text() + QStringLiteral(" - ") + edtNomeAlmox->text();
    r.Colunas = {{QStringLiteral("Código"), 18, true},
                 {texto("Nome do Medicamento", "Nome do Material"), 95},
                 {QStringLiteral("Lote"), 25},
                 {QStringLiteral("Validade"), 22},
                 {QStringLiteral("Quantidade"), 24, true}};
    // Positions follow the select list of SQLContagem; the class code (1) and the full name (3)
    // are fetched but not printed.
    for (const QVariantList& l : linhas) r.Linhas.append({l[0], l[2], l[4], l[5].toDate().toString(Formato), l[6]});
    r.Assinatura = true;
    TAjusteRelatorios::Visualiza(r);
}

// Lets the user pick a day that already has documents. The choice may also change the warehouse on
// screen; btnCancelarClick puts the connection's own one back.
void TFrmAjusteInvSimp::spbtnPesqDataClick()
{
    QVariantList params{Tipo.TipoEst};
    QString sql = QStringLiteral("select m.DATA, m.ALMO, a.NOME_ALMOXARIFADO as NOME from MVESTOQUE m left join ALMOXARIFADOS a on "
                                 "a.CODI_ALMOXARIFADO = m.ALMO where m.TIPOEST = ?")
        + TAjusteComum::FiltroAlmoxarifado(QStringLiteral("m.ALMO"), params)
        + QStringLiteral(" group by m.ALMO, m.DATA, a.NOME_ALMOXARIFADO order by m.DATA desc");
    // The search window is given plain SQL text with no parameter list, so each value is written
    // into the first "?" still left. This relies on params being in placeholder order and holding
    // numbers: with 1 and 5, the first mark becomes 1 and the second 5.
    for (const QVariant& p : params) sql.replace(sql.indexOf(QLatin1Char('?')), 1, QString::number(p.toLongLong()));
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), Tipo.EhMedicamento() ? QString() : QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("Almo"), QStringLiteral("Cód."), QStringLiteral("C"), 50);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Almoxarifado"), QString(), 250);
    pesquisa.ExecutaPesquisa(texto("Ajustes de Medicamentos", "Ajustes de Materiais"), QStringLiteral("Data"), QStringLiteral("Nome"),
                             sql, QString(), QString());
    // A pick is ignored once a day is open, since changing date or warehouse under a loaded list
    // would mix two days.
    if (pesquisa.ChaveRetorno.isEmpty() || !pesquisa.cdsPesqGen || !pesquisa.cdsPesqGen->Active() || DiaAberto()) return;
    edtData->setText(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("DATA"))->AsDate().toString(Formato));
    edtCodAlmox->setText(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("ALMO"))->AsString());
    edtNomeAlmox->setText(TAjusteComum::NomeAlmoxarifado(edtCodAlmox->text().toInt()));
    // If the date field still has the focus, moving it away runs edtDataExit, and that opens the
    // chosen day.
    edtCodItem->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- counting

void TFrmAjusteInvSimp::edtCodItemExit()
{
    edtNomeItem->clear();
    const QString codigo = edtCodItem->text().trimmed();
    if (codigo.isEmpty()) return;
    const QVariant nome = dmConexao->SQLConexao.selectValue(
        QStringLiteral("select NOME from ") + Tipo.TabelaProduto + QStringLiteral(" where COD = ? and ATIVO = 1"), {codigo.toLongLong()});
    if (nome.isNull()) {
        TFuncaoGeral::Mensagem(texto("Código de Medicamento está inativo", "Código de Material está inativo"));
        edtCodItem->clear();
        return;
    }
    edtNomeItem->setText(nome.toString());
}

// Offers active products that have a record in this warehouse's stock table, so it needs an open
// day. "distinct" folds a product with several lots into one row.
void TFrmAjusteInvSimp::spbtnPesqItemClick()
{
    if (!DiaAberto()) return;
    const QString sql = QStringLiteral("select distinct p.Cod, c.CODIGO, p.NOMEABR, c.NOME as CLASSE, p.NOME from ") + Tipo.Tabela
        + QStringLiteral(" e join ") + Tipo.TabelaProduto + QStringLiteral(" p on p.COD = e.COD left join ") + Tipo.TabelaClasse
        + QStringLiteral(" c on c.CODRED = p.") + Tipo.ColunaClasse + QStringLiteral(" where e.ALMO = ")
        + QString::number(edtCodAlmox->text().toLongLong()) + QStringLiteral(" and p.ATIVO = 1 order by p.NOMEABR");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("codigo"), QStringLiteral("Estruturado"), QString(), 60);
    pesquisa.AdicionaColuna(QStringLiteral("nomeabr"), QStringLiteral("Nome Abreviado"), QString(), 280);
    pesquisa.AdicionaColuna(QStringLiteral("classe"), texto("Classe do Medicamento", "Classe do Material"), QString(), 130);
    pesquisa.ExecutaPesquisa(texto("Medicamentos", "Materiais"), QStringLiteral("Cod"), QStringLiteral("nomeabr"), sql,
                             QStringLiteral("nome"), QString());
    if (pesquisa.ChaveRetorno.isEmpty()) return;
    edtCodItem->setText(pesquisa.ChaveRetorno);
    // Setting the text from code does not fire the field's exit event, so the name is looked up
    // here when none is shown yet.
    if (edtNomeItem->text().isEmpty()) edtCodItemExit();
    edtValidade->setFocus(Qt::OtherFocusReason);
}

// Fills expiry, lot and balance from one stock record, so the three belong together. The balance
// put in edtAtual is for display: btnMaisClick reads it again with SaldoLote before working out
// the difference.
void TFrmAjusteInvSimp::PesquisaLote()
{
    if (edtCodItem->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(texto("Informe o código do medicamento!", "Primeiro digite o codigo do item"));
        return;
    }
    const QString sql = QStringLiteral("select valid, lote, qt from ") + Tipo.Tabela + QStringLiteral(" where COD = ")
        + QString::number(edtCodItem->text().trimmed().toLongLong()) + QStringLiteral(" and ALMO = ")
        + QString::number(edtCodAlmox->text().toLongLong()) + (Tipo.EhMedicamento() ? QStringLiteral(" order by valid") : QString());
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("valid"), QStringLiteral("Validade"), QString(), Tipo.EhMedicamento() ? 65 : 80);
    pesquisa.AdicionaColuna(QStringLiteral("lote"), QStringLiteral("Lote"), QString(), Tipo.EhMedicamento() ? 60 : 80);
    pesquisa.AdicionaColuna(QStringLiteral("qt"), QStringLiteral("Quantidade"), QString(), 80);
    pesquisa.ExecutaPesquisa(QStringLiteral("Lote e Validade"), QStringLiteral("valid"), QStringLiteral("lote"), sql, QString(), QString());
    if (pesquisa.ChaveRetorno.isEmpty() || !pesquisa.cdsPesqGen || !pesquisa.cdsPesqGen->Active()) return;
    edtValidade->setText(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("VALID"))->AsDate().toString(Formato));
    edtLote->setText(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("LOTE"))->AsString());
    edtAtual->setText(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("QT"))->AsString());
    edtNova->setFocus(Qt::OtherFocusReason);
}

// Empties the item entry and leaves date, warehouse, notes and the listed lines alone, so the next
// lot can be typed straight away.
void TFrmAjusteInvSimp::LimpaItem()
{
    for (QLineEdit* e : {edtCodItem, edtNomeItem, edtLote, edtValidade, edtNova, edtAtual}) e->clear();
}

// Checks the heading, not the item, and returns true when something is wrong, so callers stop on
// true. Both adding a line and saving run it, which means the note must be typed before the first
// lot is added.
bool TFrmAjusteInvSimp::ValidaAjuste()
{
    if (TDateEdit::IsEmptyDate(edtData->text())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a data do Ajuste de Inventário!"), edtData);
        return true;
    }
    if (edtCodAlmox->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o almoxarifado!"), edtCodAlmox);
        return true;
    }
    // Tests the date the day was opened with, so a day in a locked period refuses new lines and
    // saves.
    if (TFuncaoLocal::CompetenciaBloqueada(DataAnterior, true)) return true;
    if (edtObs->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digite uma observação."), edtObs);
        return true;
    }
    return false;
}

// Adds one counted lot to the list without touching the stock. The difference is the count minus
// the balance read now: 9 counted against 12 gives -3. A count of zero is valid and takes the
// whole balance out; an empty field is refused.
void TFrmAjusteInvSimp::btnMaisClick()
{
    if (ValidaAjuste()) return;
    const QString codigo = edtCodItem->text().trimmed();
    const QString lote = edtLote->text().trimmed();
    const QDate validade = QDate::fromString(edtValidade->text().trimmed(), Formato);
    if (codigo.isEmpty()) {
        TFuncaoGeral::Mensagem(texto("Informe o código do medicamento!", "Informe o código do material!"), edtCodItem);
        return;
    }
    if (lote.isEmpty()) {
        TFuncaoGeral::Mensagem(texto("Informe o lote do medicamento!", "Informe o lote do material!"), edtLote);
        return;
    }
    if (edtNova->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(texto("Informe a Quantidade do medicamento!", "Informe a Quantidade do material!"), edtNova);
        return;
    }
    if (!validade.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a data de validade!"), edtValidade);
        return;
    }
    // The date goes in as text rebuilt from the parsed value, not as typed. A negative balance is
    // taken as "no such lot here", since this screen corrects existing lots and does not create
    // them; a lot with balance 0 is accepted.
    const int saldo = TFuncaoLocal::SaldoLote(Tipo.Tabela, edtCodAlmox->text(), codigo, lote, validade.toString(Formato));
    if (saldo < 0) {
        TFuncaoGeral::Mensagem(texto("Não é permitido realizar implantações de medicamentos novos neste formulario, use o "
                                     "formulario de implantação.",
                                     "Este material não existe ou não está implantado."));
        return;
    }
    // Opens the day if the user reached this point without one. abreDia may refuse or be declined,
    // so the state is tested again before anything is appended.
    if (!DiaAberto()) abreDia();
    if (!DiaAberto()) return;
    const int contado = edtNova->text().trimmed().toInt();
    // The code below reads SITUACAO and NOVA from the current record and may delete it, so it
    // depends on this search leaving the dataset on the line it found.
    if (!cdsAjSimpl->IsEmpty()
        && TFuncaoLocal::ItemLoteJaIncluido(cdsAjSimpl, QStringLiteral("CODPECA;LOTE;VALID"), codigo.toLongLong(), lote,
                                            validade.toString(Formato), Tipo.Substantivo)) {
        // A saved line has already moved the stock, so a recount is added as a further line. Its
        // difference starts from the balance just read, which includes the earlier adjustment: 12
        // saved as 9 and now counted 10 gives +1.
        if (cdsAjSimpl->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("G")) {
            if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"),
                                 texto("Medicamento já digitado nesta Data. Incluir tambem ?",
                                       "Material já digitado nesta Data. Incluir tambem ?"),
                                 mbYes | mbNo, mbNo)
                != mbYes) {
                LimpaItem();
                return;
            }
        } else {
            // A line not yet saved must be replaced and not joined by another: with 12 in stock,
            // counts of 9 and then 10 kept together would move -3 and -2, ending at 7 and not at
            // 10.
            const QString anterior = cdsAjSimpl->FieldByName(QStringLiteral("NOVA"))->AsString();
            if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"),
                                 texto("Medicamento já digitado neste Ajuste. Excluir ", "Material já digitado neste Ajuste. Excluir ")
                                     + anterior + QStringLiteral(" anterior ?"),
                                 mbYes | mbNo, mbNo)
                != mbYes) {
                LimpaItem();
                return;
            }
            // btnMenosClick returns nothing and can stop on a locked period or a "no" to its own
            // question. An unchanged record count tells that the old line is still there, so the
            // new one is dropped.
            const int antes = cdsAjSimpl->RecordCount();
            btnMenosClick();
            if (cdsAjSimpl->RecordCount() == antes) {
                LimpaItem();
                return;
            }
        }
    }
    cdsAjSimpl->Append();
    cdsAjSimpl->SetValue(QStringLiteral("CODPECA"), codigo.toLongLong());
    cdsAjSimpl->SetValue(QStringLiteral("NOVA"), contado);
    cdsAjSimpl->SetValue(QStringLiteral("ORIG"), saldo);
    cdsAjSimpl->SetValue(QStringLiteral("LOTE"), lote);
    cdsAjSimpl->SetValue(QStringLiteral("VALID"), validade);
    cdsAjSimpl->SetValue(QStringLiteral("NOMEALMOX"), edtNomeAlmox->text());
    cdsAjSimpl->SetValue(campoNome(), edtNomeItem->text());
    cdsAjSimpl->SetValue(QStringLiteral("DIFER"), contado - saldo);
    // Any value other than "G" makes grava consider the line; "I" marks it as new in this session.
    cdsAjSimpl->SetValue(QStringLiteral("SITUACAO"), QStringLiteral("I"));
    cdsAjSimpl->SetValue(QStringLiteral("DESCRICAO"), descricao(saldo, contado));
    cdsAjSimpl->Post();
    LimpaItem();
    edtCodItem->setFocus(Qt::OtherFocusReason);
}

// Takes the current line off the list after a question. It works on the dataset in memory and
// writes nothing to stock or documents. Also called by btnMaisClick to replace an unsaved line.
void TFrmAjusteInvSimp::btnMenosClick()
{
    if (!DiaAberto() || TFuncaoLocal::CompetenciaBloqueada(DataAnterior, true)) return;
    if (cdsAjSimpl->IsEmpty() || cdsAjSimpl->RecNo() < 1) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione um item"));
        return;
    }
    if (Dialogs::message(TMsgIcon::Question, cdsAjSimpl->FieldByName(campoNome())->AsString(),
                         QStringLiteral("Deseja deletar este item?"), mbYes | mbNo)
        != mbYes)
        return;
    cdsAjSimpl->Delete();
}

// Copies a listed line back into the entry fields for a recount. The line itself stays listed;
// pressing btnMais then finds the same item, lot and expiry and asks what to do with it.
void TFrmAjusteInvSimp::grdAjusteDblClick()
{
    if (!DiaAberto() || cdsAjSimpl->IsEmpty() || cdsAjSimpl->FieldByName(QStringLiteral("CODPECA"))->IsNull()) return;
    edtCodItem->setText(cdsAjSimpl->FieldByName(QStringLiteral("CODPECA"))->AsString());
    edtNomeItem->setText(cdsAjSimpl->FieldByName(campoNome())->AsString());
    edtLote->setText(cdsAjSimpl->FieldByName(QStringLiteral("LOTE"))->AsString());
    edtValidade->setText(cdsAjSimpl->FieldByName(QStringLiteral("VALID"))->AsDate().toString(Formato));
    edtNova->setText(cdsAjSimpl->FieldByName(QStringLiteral("NOVA"))->AsString());
    edtAtual->setText(edtNova->text());
    edtNova->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- saving

bool TFrmAjusteInvSimp::grava()
{
    struct Linha {
        qint64 item;
        QString lote;
        QDate validade;
        int orig, nova, difer;
    };
    QVector<Linha> linhas;
    for (int r = 0; r < cdsAjSimpl->RecordCount(); ++r) {
        const auto v = [&](const char* f) { return cdsAjSimpl->RowValue(r, cdsAjSimpl->FieldByName(QLatin1String(f))->Index()); };
        // Saved lines are skipped because their movement is already in the balance, and lines with
        // no difference because there is nothing to move. A lot counted as equal therefore leaves
        // no record in the documents.
        if (v("SITUACAO").toString() == QLatin1String("G") || v("DIFER").toInt() == 0) continue;
        linhas.append({v("CODPECA").toLongLong(), v("LOTE").toString(), v("VALID").toDate(), v("ORIG").toInt(), v("NOVA").toInt(),
                       v("DIFER").toInt()});
    }
    // Decreases first: a lot may be recounted down and another up.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) { return a.difer < b.difer; });
    // A list with nothing to move counts as success, so BtnAjustarClick goes on to print and clear
    // as after a real save.
    if (linhas.isEmpty()) return true;
    const QDate dia = data();
    const qint64 almox = edtCodAlmox->text().toLongLong();
    const int usuario = TAjusteComum::Usuario();
    const QString obs = edtObs->text().trimmed();
    // The updates go to these table names, while balance reads and searches use Tipo.Tabela.
    const QString tabela = Tipo.EhMedicamento() ? QStringLiteral("ESTMED") : QStringLiteral("ESTMAT");
    try {
        return TFuncaoLocal::GravaMovimento(
            dmConexao->SQLConexao,
            [&](DbTransaction& tr, TPendingApply&) {
                // -1 matches neither direction, so the first line always creates a heading. Being
                // local to the callback, both variables start afresh on each run of it.
                int direcaoAnterior = -1;
                qint64 cabecalho = 0;
                for (const Linha& l : linhas) {
                    const int n = std::abs(l.difer);
                    const int tipoOp = l.difer < 0 ? 0 : 1;
                    // A document has a single direction, so a new heading starts when it changes.
                    // Since the lines are sorted, differences of +2, -3 and -1 arrive as -3, -1,
                    // +2 and give two documents: one exclusion with two lines and one inclusion
                    // with one.
                    if (tipoOp != direcaoAnterior) {
                        cabecalho = tr.nextGeneratorValue(QStringLiteral("GEN_MVESTOQUE"));
                        const QString palavra = tipoOp == 0 ? QStringLiteral("Exclusão") : QStringLiteral("Inclusão");
                        TAjusteComum::Executa(tr,
                                              QStringLiteral("insert into MVESTOQUE (COD, DATA, TIPOEST, TIPOOP, ALMO, USUARIO_COD, OBS) "
                                                             "values (?, ?, ?, ?, ?, ?, ?)"),
                                              {cabecalho, dia, Tipo.TipoEst, tipoOp, almox, usuario,
                                               obs.isEmpty() ? palavra + QStringLiteral(" feita pelo Ajuste Simplificado.") : obs});
                        direcaoAnterior = tipoOp;
                    }
                    // Adds or subtracts the amount and does not write the counted figure, so a
                    // movement made by someone else since the count is kept. With 12 read and 9
                    // counted, a balance that has since become 10 ends at 7.
                    const int mudou = TAjusteComum::Executa(
                        tr,
                        QStringLiteral("update ") + tabela
                            + (tipoOp == 0 ? QStringLiteral(" set QT = QT - ?") : QStringLiteral(" set QT = QT + ?"))
                            + QStringLiteral(", USU = ? where COD = ? and LOTE = ? and ALMO = ? and VALID = ?"),
                        {n, usuario, l.item, l.lote, almox, l.validade});
                    // No row changed means the lot was removed after it was counted. Throwing
                    // keeps the line below from recording a movement that never reached the stock.
                    if (mudou == 0)
                        throw DbError(QStringLiteral("O lote ") + l.lote + QStringLiteral(" do item ") + QString::number(l.item)
                                      + QStringLiteral(" não está mais no estoque deste almoxarifado."));
                    // CarregaAjustes can take the earlier balance out of this text when QTDORIG is
                    // null, so the line must go on starting with that number followed by " menos "
                    // or " mais ".
                    const QString inicio = QString::number(l.orig) + (tipoOp == 0 ? QStringLiteral(" menos ") : QStringLiteral(" mais "))
                        + QString::number(n);
                    TAjusteComum::Executa(tr,
                                          QStringLiteral("insert into MVESTOQUE2 (CODMV, CODPECA, LOTE, VALID, DESCRICAO, QUANT, QTDORIG, "
                                                         "USUARIO_COD, EXC, IP) values (?, ?, ?, ?, ?, ?, ?, ?, 0, '')"),
                                          {cabecalho, l.item, l.lote, l.validade,
                                           inicio + QStringLiteral(" ficou ") + QString::number(l.nova), n, l.orig, usuario});
                }
            },
            QStringLiteral("Não foi possível gravar o ajuste. \r\nDois usuários tentaram atualizar o saldo do mesmo ")
                + Tipo.Substantivo.toLower() + QStringLiteral(".\r\nTente gravar novamente."));
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception&) {
        TFuncaoGeral::Mensagem(QStringLiteral("Houve um erro ao gravar o registro. Chame o suporte."));
        return false;
    }
}

// With no day open or no lines listed there is nothing to save. Pergunta chooses between asking
// first and saving at once; the save itself goes through the button's handler, with the same
// checks and messages.
bool TFrmAjusteInvSimp::SalvaPendencias(bool Pergunta)
{
    if (!DiaAberto() || cdsAjSimpl->IsEmpty()) return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, Tipo.Substantivo, QStringLiteral("Salvar alterações pendentes no Ajuste ?"),
                            mbYes | mbNo)
               != mbYes)
        return true;
    BtnAjustarClick();
    return true;
}

// Checks, saves, prints, then resets or reloads. The receipt has to come before the last steps,
// because Comprovante reads cdsAjSimpl and both CarregaAjustes and btnCancelarClick replace or
// close it.
void TFrmAjusteInvSimp::BtnAjustarClick()
{
    if (ValidaAjuste()) return;
    if (!DiaAberto() || cdsAjSimpl->IsEmpty()) {
        TFuncaoGeral::Mensagem(texto("Não existem medicamentos para ajustar!", "Informe o(s) material(is) para ajustar!"), edtCodItem);
        return;
    }
    if (!TelaEstoque::confereAlmoxarifados({edtCodAlmox->text().trimmed()}, edtCodAlmox)) return;
    // A failed save keeps the count on screen, to be corrected and saved again.
    if (!grava()) return;
    if (chkImprimir->isChecked()) btnImprimirClick();
    edtObs->clear();
    // Materials may stay on the same day after a save. Reloading turns the new lines into saved
    // ones, so pressing save again does not move them twice.
    if (!Tipo.EhMedicamento() && actGravar->isChecked()) {
        // The count stays on screen, its lines now saved ("G").
        CarregaAjustes();
        return;
    }
    btnCancelarClick();
}

// Drops the list and returns to the starting state of FormShow; also the normal end of a save.
// Closing the dataset makes DiaAberto() false, and just then does the date text drive DataAnterior
// again.
void TFrmAjusteInvSimp::btnCancelarClick()
{
    LimpaItem();
    cdsAjSimpl->Close();
    TelaEstoque::fixaTexto(edtCodAlmox, dmConexao ? dmConexao->CodigoAlmoxarifado : QString());
    edtNomeAlmox->setText(TAjusteComum::NomeAlmoxarifado(edtCodAlmox->text().toInt()));
    edtData->setText(TAjusteComum::DataSessao().toString(Formato));
    DataAnterior = edtData->text();
    edtData->setFocus(Qt::OtherFocusReason);
}

// Builds the receipt from the list on screen, so it shows saved and new lines together and can be
// printed before a save. With no day open it has its heading and columns but no lines.
TListaRelatorio TFrmAjusteInvSimp::Comprovante() const
{
    TListaRelatorio r;
    r.Titulo = texto("Comprovante de Ajuste de Medicamentos", "Comprovante de Ajuste de Materiais");
    r.Cabecalho << QStringLiteral("Data do Ajuste: ") + edtData->text()
                << QStringLiteral("Almoxarifado: ") + edtCodAlmox->text() + QStringLiteral(" - ") + edtNomeAlmox->text();
    r.Paisagem = !Tipo.EhMedicamento();
    // Both layouts have seven columns, and the rows appended below must follow the same order.
    // Medicines show before, difference and after; materials show before, after and the worded
    // change, whose wider columns go on a landscape page.
    if (Tipo.EhMedicamento())
        r.Colunas = {{QStringLiteral("Código"), 16, true}, {QStringLiteral("Nome do Medicamento"), 80}, {QStringLiteral("Lote"), 22},
                     {QStringLiteral("Validade"), 20},     {QStringLiteral("Qt.Ant."), 16, true},     {QStringLiteral("Ajuste"), 16, true},
                     {QStringLiteral("Ficou"), 14, true}};
    else
        r.Colunas = {{QStringLiteral("Código"), 16, true},   {QStringLiteral("Nome do Material"), 100}, {QStringLiteral("Lote"), 25},
                     {QStringLiteral("Validade"), 22},       {QStringLiteral("Qtd. Atual"), 20, true},  {QStringLiteral("Nova Qtd."), 20, true},
                     {QStringLiteral("Situação"), 60}};
    for (int row = 0; DiaAberto() && row < cdsAjSimpl->RecordCount(); ++row) {
        // Reads by row number, as grava does, so printing leaves the current record where the user
        // had it.
        const auto v = [&](const QString& f) { return cdsAjSimpl->RowValue(row, cdsAjSimpl->FieldByName(f)->Index()); };
        const QString validade = v(QStringLiteral("VALID")).toDate().toString(Formato);
        if (Tipo.EhMedicamento())
            r.Linhas.append({v(QStringLiteral("CODPECA")), v(campoNome()), v(QStringLiteral("LOTE")), validade, v(QStringLiteral("ORIG")),
                             v(QStringLiteral("DIFER")), v(QStringLiteral("NOVA"))});
        else
            r.Linhas.append({v(QStringLiteral("CODPECA")), v(campoNome()), v(QStringLiteral("LOTE")), validade, v(QStringLiteral("ORIG")),
                             v(QStringLiteral("NOVA")), v(QStringLiteral("DESCRICAO"))});
    }
    r.Assinatura = true;
    return r;
}

void TFrmAjusteInvSimp::btnImprimirClick() { TAjusteRelatorios::Visualiza(Comprovante()); }

void TFrmAjusteInvSimp::btnFecharClick() { fechaJanela(); }
