/*
 * Shows the generic lists in one grid and, beside it, the rows and details of the list under the
 * cursor. A search or a move in the list grid ends at cdsTipo, and cdsTipoAfterScroll then queries
 * cdsNome again, which feeds the rows grid and the bound detail fields. Both datasets are only
 * read here: changes go through a modal TfrmCad_Generico opened for the chosen list, after which
 * the rows are queried again. Grid rows count from 0 and RecNo from 1, so the code shifts by one
 * between them.
 */
#include "UCad_Nome.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UCad_Generico.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCad_Nome);

namespace {



// The rows grid: the "Ativo" column shows the mark picture instead of the text.
class TModeloNome : public TDataSetModel {
public:
    TModeloNome(TClientDataSet* ds, const TfrmCad_Nome* form) : TDataSetModel(ds, const_cast<TfrmCad_Nome*>(form)), m_form(form) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Column 0 must stay ATIVO in SetColumns, since the picture is chosen by position. The
        // display role answers an empty value so that the stored letter is not drawn next to the
        // picture; other roles go to the base model.
        if (index.column() == 0) {
            if (role == Qt::DecorationRole) return m_form->grdNomeDrawColumnCell(index.row());
            if (role == Qt::DisplayRole) return QVariant();
        }
        return TDataSetModel::data(index, role);
    }

private:
    const TfrmCad_Nome* m_form;
};

// A list without a description is shown by its key name.
const QString kTipos = QStringLiteral(
    "Select Cod, Nome, Coalesce(NullIf(Trim(Descr), ''), Nome) as Descr, Tipo from Tab_Tipo");

} // namespace

TfrmCad_Nome::TfrmCad_Nome(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmCad_Nome"));
    setWindowTitle(QStringLiteral("Cadastros Diversos "));
    // The datasets must exist before montaTela, which hands their pointers to the grid models and
    // field bindings. Nothing is opened here, so the AfterScroll handler does not meet widgets
    // that are still unset.
    cdsTipo = new TClientDataSet(this, QStringLiteral("cdsTipo"));
    cdsTipo->setObjectName(QStringLiteral("cdsTipo"));
    cdsTipo->Tag = 3;   // browsed only
    cdsTipo->AfterScroll = [this](TClientDataSet&) { cdsTipoAfterScroll(); };
    cdsNome = new TClientDataSet(this, QStringLiteral("cdsNome"));
    cdsNome->setObjectName(QStringLiteral("cdsNome"));
    cdsNome->Tag = 3;
    montaTela();
    // Runs after montaTela because it uses the selection models, and a view gets a new one at
    // setModel; connections made before that would stay on the old one.
    conecta();
}

void TfrmCad_Nome::montaTela()
{
    edtPesq = componente<QLineEdit>(this, "edtPesq");
    lblPesq = rotulo(QStringLiteral("Pesquisa.:"), edtPesq, this);
    lblPesq->setObjectName(QStringLiteral("lblPesq"));
    lblQuant = componente<QLabel>(this, "lblQuant");
    lblQuant->setText(QStringLiteral("Quant.:"));
    grdTipo = componente<QTableView>(this, "grdTipo");
    m_modeloTipo = new TDataSetModel(cdsTipo, this);
    m_modeloTipo->SetColumns({QStringLiteral("DESCR")}, {QStringLiteral("Descrição")});
    grdTipo->setModel(m_modeloTipo);
    lblTitulo = componente<QLabel>(this, "lblTitulo");
    grdNome = componente<QTableView>(this, "grdNome");
    m_modeloNome = new TModeloNome(cdsNome, this);
    m_modeloNome->SetColumns({QStringLiteral("ATIVO"), QStringLiteral("COD"), QStringLiteral("NOME"), QStringLiteral("TIPO"),
                              QStringLiteral("SIGLA")},
                             {QStringLiteral("Ativo"), QStringLiteral("Cód."), QStringLiteral("Descrição"),
                              QStringLiteral("Tipo"), QStringLiteral("Sigla")});
    grdNome->setModel(m_modeloNome);
    // Index 4 is SIGLA, the last of the columns set above. It stays in the model but is seen only
    // in the detail box; a column inserted before it would shift this index.
    grdNome->setColumnHidden(4, true);
    for (QTableView* g : {grdTipo, grdNome}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->verticalHeader()->hide();
    }

    gbDetalhe = componente<QGroupBox>(this, "gbDetalhe");
    auto* det = new QGridLayout(gbDetalhe);
    int coluna = 0;
    // Lays out four label and edit pairs per grid row. The fifth field, with coluna at 4, lands in
    // row 1, column 0; the sixth in row 1, column 2.
    auto campo = [&](QLineEdit*& e, const char* nome, const QString& titulo, const QString& field) {
        e = componente<QLineEdit>(gbDetalhe, nome);
        e->setReadOnly(true);
        det->addWidget(rotulo(titulo, e, gbDetalhe), coluna / 4, (coluna % 4) * 2);
        det->addWidget(e, coluna / 4, (coluna % 4) * 2 + 1);
        ++coluna;
        DataBinding::bindEdit(e, cdsNome, field)->ReadOnly = true;
    };
    campo(dbedtCod, "dbedtCod", QStringLiteral("Código:"), QStringLiteral("COD"));
    campo(dbedtNome, "dbedtNome", QStringLiteral("Descr.:"), QStringLiteral("NOME"));
    campo(dbedtSeq, "dbedtSeq", QStringLiteral("Seq.:"), QStringLiteral("SEQ"));
    campo(dbedtSigla, "dbedtSigla", QStringLiteral("Sigla:"), QStringLiteral("SIGLA"));
    campo(dbedtTipo, "dbedtTipo", QStringLiteral("Tipo:"), QStringLiteral("TIPO"));
    campo(dbedtValor, "dbedtValor", QStringLiteral("Valor.:"), QStringLiteral("VALOR"));
    campo(dbedtOrdem, "dbedtOrdem", QStringLiteral("Ordem.:"), QStringLiteral("ORDEM"));
    dbchkAtivo = componente<QCheckBox>(gbDetalhe, "dbchkAtivo");
    dbchkAtivo->setText(QStringLiteral("Registro Ativo"));
    DataBinding::bindCheckBox(dbchkAtivo, cdsNome, QStringLiteral("ATIVO"))->ReadOnly = true;
    dbchkAtivo->setEnabled(false);
    // After seven fields coluna is 7, so the check box takes row 1, columns 6 and 7, the place of
    // an eighth pair.
    det->addWidget(dbchkAtivo, coluna / 4, (coluna % 4) * 2, 1, 2);

    btnAlterar = componente<QPushButton>(this, "btnAlterar");
    btnAlterar->setText(QStringLiteral("Alterar / Incluir"));
    btnFechar = componente<QPushButton>(this, "btnFechar");
    btnFechar->setText(QStringLiteral("Fechar"));

    auto* esquerda = new QVBoxLayout;
    auto* pesq = new QHBoxLayout;
    pesq->addWidget(lblPesq);
    pesq->addWidget(edtPesq);
    esquerda->addLayout(pesq);
    esquerda->addWidget(grdTipo);
    esquerda->addWidget(lblQuant);
    auto* direita = new QVBoxLayout;
    direita->addWidget(lblTitulo);
    direita->addWidget(grdNome);
    direita->addWidget(gbDetalhe);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(esquerda, 1);
    corpo->addLayout(direita, 2);
    auto* botoes = linhaDeBotoes({btnAlterar, btnFechar});
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(corpo);
    principal->addLayout(botoes);
}

void TfrmCad_Nome::conecta()
{
    connect(edtPesq, &QLineEdit::textChanged, this, &TfrmCad_Nome::edtPesqChange);
    edtPesq->installEventFilter(this);
    grdTipo->installEventFilter(this);
    // Carries a click or arrow key in the grid to the dataset: grid row 4 becomes RecNo 5. The
    // comparison stops the echo, because cdsTipoAfterScroll sets the grid's current row in turn.
    connect(grdTipo->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (atual.isValid() && cdsTipo->Active() && cdsTipo->RecNo() != atual.row() + 1) cdsTipo->SetRecNo(atual.row() + 1);
    });
    connect(grdNome->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (atual.isValid() && cdsNome->Active() && cdsNome->RecNo() != atual.row() + 1) cdsNome->SetRecNo(atual.row() + 1);
    });
    connect(grdNome, &QTableView::doubleClicked, this, &TfrmCad_Nome::grdNomeDblClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCad_Nome::btnAlterarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmCad_Nome::btnFecharClick);
}

// Turns raw Qt events into the handlers that take a key by reference. When RepassaTecla answers
// true the event ends here and the widget does not see the key; the rest goes on to the base form.
bool TfrmCad_Nome::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtPesq) {
        if (event->type() == QEvent::KeyPress) {
            if (RepassaTecla(event, [this](int& t) { edtPesqKeyDown(t); })) return true;
        } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
            edtPesqExit();
        }
    } else if (watched == grdTipo && event->type() == QEvent::KeyPress) {
        if (RepassaTecla(event, {}, [this](QChar& c) { grdTipoKeyPress(c); })) return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmCad_Nome::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // A window shown again keeps its open lists, search text and position; the permission is read
    // only at the first opening.
    if (cdsTipo->Active()) return;
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(QString::fromLatin1(metaObject()->className()),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    btnAlterar->setEnabled(!SomenteLeitura);
    // Browse-only datasets (Tag 3) are left out of the base form's wiring.
    if (Conexao()) {
        cdsTipo->SetConnection(Conexao());
        cdsNome->SetConnection(Conexao());
    }
    // Without the blocker, clearing a filled search box would fire edtPesqChange and query the
    // lists once more before the call below.
    QSignalBlocker bloqueio(edtPesq);
    edtPesq->clear();
    abreTipos(QString());
}

// Reopens the list of types, whole when filtro is empty. It is called at the first show and at
// each change of the search text.
void TfrmCad_Nome::abreTipos(const QString& filtro)
{
    cdsTipo->Close();
    cdsTipo->ClearParams();
    if (filtro.isEmpty()) {
        // Column 3 is the Descr computed in kTipos, so the lists are sorted by the text the grid
        // shows, including those that fall back to their key name.
        cdsTipo->CommandText = kTipos + QStringLiteral(" order by 3");
    } else {
        // The search looks at the key name NOME, not at the description on screen. Typing "cor"
        // binds %COR%, which finds the text anywhere in the name.
        cdsTipo->CommandText = kTipos + QStringLiteral(" where Upper(Nome) like ? order by 3");
        cdsTipo->SetParams({QStringLiteral("%") + filtro.toUpper() + QStringLiteral("%")});
    }
    cdsTipo->Open();
    mostraQuantidade();
    cdsTipo->First();
    // Called directly so that the rows and title also follow when First moves nothing, as with an
    // empty result.
    cdsTipoAfterScroll();
}

void TfrmCad_Nome::mostraQuantidade()
{
    lblQuant->setText(QStringLiteral("Quant.: ") + QString::number(cdsTipo->RecordCount()));
}

void TfrmCad_Nome::cdsTipoAfterScroll()
{
    // Closed before the test, so a search that finds no list also empties the rows grid instead of
    // leaving the rows of the previous list.
    cdsNome->Close();
    if (!cdsTipo->Active() || cdsTipo->IsEmpty()) {
        lblTitulo->clear();
        return;
    }
    cdsNome->CommandText = QStringLiteral("SELECT COD, NOME, SEQ, SIGLA, TIPO, VALOR, TAB_TIPO_COD, ATIVO, ORDEM, USUARIO_COD FROM TAB_NOME ")
        + QStringLiteral(" WHERE TAB_TIPO_COD = ? ORDER BY COD");
    cdsNome->SetParams({cdsTipo->FieldByName(QStringLiteral("COD"))->AsInteger()});
    cdsNome->Open();
    lblTitulo->setText(cdsTipo->FieldByName(QStringLiteral("DESCR"))->AsString() + QStringLiteral(" (")
                       + QString::number(cdsNome->RecordCount()) + QLatin1Char(')'));
    // Brings the grid to the dataset's record when the move came from code, such as the arrow keys
    // in the search box. RecNo already matches by then, so the selection handler does nothing.
    const int linha = cdsTipo->RecNo() - 1;
    if (grdTipo->currentIndex().row() != linha) grdTipo->setCurrentIndex(m_modeloTipo->index(linha, 0));
}

// Reads the value by row number, so painting the grid does not move the cursor of cdsNome.
QVariant TfrmCad_Nome::grdNomeDrawColumnCell(int linha) const
{
    const TField* f = cdsNome->FindField(QStringLiteral("ATIVO"));
    if (!f) return QVariant();
    const QString ativo = cdsNome->RowValue(linha, f->Index()).toString().trimmed();
    // Only "N" gives picture 0. An empty or null ATIVO counts as active and gives picture 1;
    // trimming lets a blank-padded "N" still match.
    return TFuncaoConfig::ImagemMarca(ativo == QLatin1String("N") ? 0 : 1);
}

void TfrmCad_Nome::edtPesqChange()
{
    abreTipos(edtPesq->text());
}

// Lets the user go from the search box straight into the list. On record 1 of 5, Down moves to
// record 2, while Up only moves the focus. Zeroing Key marks it as used; other keys stay with the
// edit.
void TfrmCad_Nome::edtPesqKeyDown(int& Key)
{
    if (Key != Qt::Key_Up && Key != Qt::Key_Down) return;
    grdTipo->setFocus(Qt::OtherFocusReason);
    if (Key == Qt::Key_Down && cdsTipo->RecNo() < cdsTipo->RecordCount()) cdsTipo->Next();
    else if (Key == Qt::Key_Up && cdsTipo->RecNo() > 1) cdsTipo->Prior();
    Key = 0;
}

void TfrmCad_Nome::edtPesqExit() { grdTipo->setFocus(Qt::OtherFocusReason); }

// A letter typed in the list grid starts a new search: it replaces the old search text, and the
// change refilters the list through edtPesqChange. The cursor goes to the end so that the next
// letters follow the first. Digits and other keys are left to the grid.
void TfrmCad_Nome::grdTipoKeyPress(QChar& Key)
{
    if (!Key.isLetter()) return;
    edtPesq->setText(QString(Key));
    edtPesq->setCursorPosition(edtPesq->text().size());
    edtPesq->setFocus(Qt::OtherFocusReason);
    Key = QChar();
}

void TfrmCad_Nome::grdNomeDblClick() { btnAlterarClick(); }

void TfrmCad_Nome::btnAlterarClick()
{
    // SomenteLeitura is tested here as well as on the button, because a double click on the rows
    // grid arrives here even when the button is disabled.
    if (SomenteLeitura || !cdsTipo->Active() || cdsTipo->IsEmpty()) return;
    // The register finds its list by the TAB_TIPO key name, so NOME is passed and not the
    // description shown, which may differ.
    auto* cadastro = new TfrmCad_Generico(nullptr, false, cdsTipo->FieldByName(QStringLiteral("NOME"))->AsString());
    cadastro->FormStyle = TfrmCustomBase::fsNormal;
    TFuncaoConfig::MostraModal(cadastro, true);
    // Keeps the position, not the code, across the new query. With row 7 current and only 6 rows
    // left afterwards, the position is not restored.
    const int linha = cdsNome->Active() ? cdsNome->RecNo() : 0;
    cdsTipoAfterScroll();
    if (linha > 0 && linha <= cdsNome->RecordCount()) cdsNome->SetRecNo(linha);
}

void TfrmCad_Nome::btnFecharClick() { fechaJanela(); }
