/*
 * Edits the water places of the POCO table together with the families each one serves, kept in a
 * second dataset over FAMXPOC. The constructor rearranges the inherited layout into two groups and
 * binds the boxes to cdsPoco, while the names beside the codes are looked up by the exit methods.
 * AposMover reloads families and names for the record shown. Family changes wait in cdsFamilia
 * until Aplica writes both datasets together. A deletion takes another path: ConfirmaExclusao
 * records the code and raises m_excluindo, and Aplica then deletes by direct SQL instead of
 * applying the datasets.
 */
#include "cad_poco.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UEventos.h"
#include "UFotosDenuncia.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"
#include "UVigilancia.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_cad_poco);

namespace {
const QString kTabela = QStringLiteral("POCO");
const QString kChave = QStringLiteral("COD");
} // namespace

Tfrm_cad_poco::Tfrm_cad_poco(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsPoco"), QStringLiteral("COD"), QStringLiteral("NOME"))
{
    setObjectName(QStringLiteral("frm_cad_poco"));
    setWindowTitle(QStringLiteral("Cadastro de Local da Água"));
    cdsPoco = cdsCadastro;
    cdsPoco->CommandText = QStringLiteral("Select cod, nome, cidade, bairro, rua, numero, tipo, tratamento, graulo, minlo, seglo, "
                                          "graula, minla, segla, obs from Poco order by cod");
    // Only a clash on the place's own code raises the flag that Aplica passes to
    // AplicaComChaveLivre; anything else is shown to the user.
    cdsPoco->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            Vigilancia::ErroAoAplicar(ds, e, k);
    };
    cdsFamilia = new TClientDataSet(this, QStringLiteral("cdsFamilia"));
    // DESCRICAO comes from the joined FAMILIA table and is there for the grid; the link itself is
    // just the pair POCO and FAMILIA.
    cdsFamilia->CommandText = QStringLiteral("select fp.poco, fp.familia, f.descricao from famxpoc fp "
                                             "inner join familia f on f.cod = fp.familia where fp.poco = ?");
    // The query joins two tables, so the one that receives the changes has to be named.
    cdsFamilia->UpdateTableName = QStringLiteral("FAMXPOC");
    // Neither column is enough alone: a place has several families and a family can belong to
    // several places.
    cdsFamilia->SetKeyFields({QStringLiteral("POCO"), QStringLiteral("FAMILIA")});
    // Family errors are always reported. They do not touch m_conflitoChave, because a new place
    // code would not be the answer to them.
    cdsFamilia->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        Vigilancia::ErroAoAplicar(ds, e, k);
    };

    dbedtCodigo->setReadOnly(true);
    dbedtCodigo->setFocusPolicy(Qt::NoFocus);
    lblNome->setText(QStringLiteral("Descrição:"));
    lblCodigo->setText(QStringLiteral("Código:"));
    btnGravar->setText(QStringLiteral("&Gravar(F4)"));
    btnGravar->setToolTip(QStringLiteral("Gravar o Registro"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    btnExcluir->setToolTip(QStringLiteral("Excluir o Registro"));
    btnFirst->setToolTip(QStringLiteral("Primeiro Registro"));
    btnPrior->setToolTip(QStringLiteral("Registro Anterior"));
    btnNext->setToolTip(QStringLiteral("Próximo Registro"));
    btnLast->setToolTip(QStringLiteral("Último Registro"));

    // Makes a code box. The event filter is installed here, so a box built this way needs only a
    // branch in eventFilter to get its keys and its exit lookup.
    auto codigo = [this](const char* nome) {
        QLineEdit* e = componente<QLineEdit>(this, nome);
        e->setMaximumWidth(80);
        Vigilancia::SoDigitos(e, 12);
        e->installEventFilter(this);
        return e;
    };
    // Makes the box that shows the name for a code. It cannot be typed in or focused, since its
    // text is always derived from the code beside it.
    auto nome = [this](const char* n) {
        QLineEdit* e = componente<QLineEdit>(this, n);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    edt_cod_cidade = codigo("edt_cod_cidade");
    edt_cidade = nome("edt_cidade");
    spbtnPesqCidade = Vigilancia::BotaoPesquisa(this, "spbtnPesqCidade", QStringLiteral("..."));
    spbtnCriaCidade = Vigilancia::BotaoPesquisa(this, "spbtnCriaCidade", QStringLiteral("+"));
    edt_cod_bairro = codigo("edt_cod_bairro");
    edt_bairro = nome("edt_bairro");
    spbtnPesqBairro = Vigilancia::BotaoPesquisa(this, "spbtnPesqBairro", QStringLiteral("..."));
    spbtnCriaBairro = Vigilancia::BotaoPesquisa(this, "spbtnCriaBairro", QStringLiteral("+"));
    edt_numero = componente<QLineEdit>(this, "edt_numero");
    edt_numero->setMaximumWidth(80);
    edt_cod_rua = codigo("edt_cod_rua");
    edt_rua = nome("edt_rua");
    spbtnPesqRua = Vigilancia::BotaoPesquisa(this, "spbtnPesqRua", QStringLiteral("..."));
    spbtnCriaRua = Vigilancia::BotaoPesquisa(this, "spbtnCriaRua", QStringLiteral("+"));
    edt_cod_tipo = codigo("edt_cod_tipo");
    edt_tipo = nome("edt_tipo");
    spbtnPesqTipo = Vigilancia::BotaoPesquisa(this, "spbtnPesqTipo", QStringLiteral("..."));
    spbtnCriaTipo = Vigilancia::BotaoPesquisa(this, "spbtnCriaTipo", QStringLiteral("+"));
    edt_cod_tratamento = codigo("edt_cod_tratamento");
    edt_tratamento = nome("edt_tratamento");
    spbtnPesqTrat = Vigilancia::BotaoPesquisa(this, "spbtnPesqTrat", QStringLiteral("..."));
    spbtnCriaTrat = Vigilancia::BotaoPesquisa(this, "spbtnCriaTrat", QStringLiteral("+"));
    auto coordenada = [this](const char* n) {
        QLineEdit* e = componente<QLineEdit>(this, n);
        e->setMaximumWidth(70);
        return e;
    };
    edt_grau_lo = coordenada("edt_grau_lo");
    edt_min_lo = coordenada("edt_min_lo");
    edt_min_lo->setAccessibleName(QStringLiteral("Minutos da longitude"));
    edt_seg_lo = coordenada("edt_seg_lo");
    edt_seg_lo->setAccessibleName(QStringLiteral("Segundos da longitude"));
    edt_grau_la = coordenada("edt_grau_la");
    edt_min_la = coordenada("edt_min_la");
    edt_min_la->setAccessibleName(QStringLiteral("Minutos da latitude"));
    edt_seg_la = coordenada("edt_seg_la");
    edt_seg_la->setAccessibleName(QStringLiteral("Segundos da latitude"));
    edtCodFamilia = codigo("edtCodFamilia");
    edtNomeFamilia = nome("edtNomeFamilia");
    spbtnPesqFamilia = Vigilancia::BotaoPesquisa(this, "spbtnPesqFamilia", QStringLiteral("..."));
    spbtnCriaFamilia = Vigilancia::BotaoPesquisa(this, "spbtnCriaFamilia", QStringLiteral("+"));
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("&Item"));
    btnMais->setAccessibleName(QStringLiteral("Item +"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("&Item"));
    btnMenos->setAccessibleName(QStringLiteral("Item -"));
    dbgrdFamilia = componente<QTableView>(this, "dbgrdFamilia");
    dbgrdFamilia->setAccessibleName(QStringLiteral("Lista de famílias"));
    dbgrdFamilia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdFamilia->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdFamilia->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdFamilia->horizontalHeader()->setStretchLastSection(true);
    memo_obs = componente<QPlainTextEdit>(this, "memo_obs");
    memo_obs->setTabChangesFocus(true);
    memo_obs->setMaximumHeight(70);
    btnFotos = botao<QPushButton>(this, "btnFotos", QStringLiteral("Fotos"));

    // Left "Dados", right "Famílias".
    auto* grpDados = new QGroupBox(QStringLiteral("  Dados  "), this);
    auto* gd = new QGridLayout(grpDados);
    // Relies on the base form having a vertical box as its main layout; the cast does not check
    // it.
    auto* principal = static_cast<QVBoxLayout*>(layout());
    principal->removeItem(gradeCampos);
    // A layout that still has a parent is refused by addLayout, so the grid has to be free of its
    // old one before it moves into the group box.
    gradeCampos->setParent(nullptr);
    gd->addLayout(gradeCampos, 0, 0, 1, 2);
    // Row 0 holds the inherited grid with code and name. The six address and type rows take 1 to
    // 6, and the coordinates group takes row 7 across both columns.
    int l = 1;
    // Adds a labelled row to the left group. Label and boxes share the row number, which is
    // advanced only with the second of them.
    auto linha = [&](const QString& texto, QWidget* primeiro, std::initializer_list<QWidget*> resto) {
        Vigilancia::NomeiaBotoes(texto, resto);
        gd->addWidget(rotulo(texto, primeiro, this), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(primeiro);
        for (QWidget* w : resto) h->addWidget(w);
        gd->addLayout(h, l++, 1);
    };
    linha(QStringLiteral("Município:"), edt_cod_cidade, {spbtnPesqCidade, spbtnCriaCidade, edt_cidade});
    linha(QStringLiteral("Bairro:"), edt_cod_bairro, {spbtnPesqBairro, spbtnCriaBairro, edt_bairro});
    linha(QStringLiteral("Número:"), edt_numero, {});
    linha(QStringLiteral("Logradouro:"), edt_cod_rua, {spbtnPesqRua, spbtnCriaRua, edt_rua});
    linha(QStringLiteral("Tipo Local:"), edt_cod_tipo, {spbtnPesqTipo, spbtnCriaTipo, edt_tipo});
    linha(QStringLiteral("Tratamento:"), edt_cod_tratamento, {spbtnPesqTrat, spbtnCriaTrat, edt_tratamento});
    auto* grpCoord = new QGroupBox(QStringLiteral("  Coordenadas  "), this);
    auto* gc = new QGridLayout(grpCoord);
    gc->addWidget(new QLabel(QStringLiteral("Grau"), grpCoord), 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Minutos"), grpCoord), 0, 2);
    gc->addWidget(new QLabel(QStringLiteral("Segundos"), grpCoord), 0, 3);
    gc->addWidget(rotulo(QStringLiteral("Longitude"), edt_grau_lo, grpCoord), 1, 0);
    gc->addWidget(edt_grau_lo, 1, 1);
    gc->addWidget(edt_min_lo, 1, 2);
    gc->addWidget(edt_seg_lo, 1, 3);
    gc->addWidget(rotulo(QStringLiteral("Latitude"), edt_grau_la, grpCoord), 2, 0);
    gc->addWidget(edt_grau_la, 2, 1);
    gc->addWidget(edt_min_la, 2, 2);
    gc->addWidget(edt_seg_la, 2, 3);
    // Each box named by its row and its column.
    edt_grau_lo->setAccessibleName(QStringLiteral("Grau da longitude"));
    edt_min_lo->setAccessibleName(QStringLiteral("Minutos da longitude"));
    edt_seg_lo->setAccessibleName(QStringLiteral("Segundos da longitude"));
    edt_grau_la->setAccessibleName(QStringLiteral("Grau da latitude"));
    edt_min_la->setAccessibleName(QStringLiteral("Minutos da latitude"));
    edt_seg_la->setAccessibleName(QStringLiteral("Segundos da latitude"));
    gd->addWidget(grpCoord, l++, 0, 1, 2);
    auto* grpFamilias = new QGroupBox(QStringLiteral("  Famílias  "), this);
    auto* gf = new QGridLayout(grpFamilias);
    auto* hf = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodFamilia, spbtnPesqFamilia, spbtnCriaFamilia, edtNomeFamilia, btnMais, btnMenos})
        hf->addWidget(w);
    gf->addWidget(rotulo(QStringLiteral("Família:"), edtCodFamilia, grpFamilias), 0, 0);
    gf->addLayout(hf, 0, 1);
    gf->addWidget(dbgrdFamilia, 1, 0, 1, 2);
    gf->addWidget(rotulo(QStringLiteral("Observações:"), memo_obs, grpFamilias), 2, 0);
    gf->addWidget(memo_obs, 3, 0, 1, 2);
    // The two groups go side by side into one row at the top of the form, which leaves the button
    // row as the last item for the step below.
    auto* lados = new QHBoxLayout;
    lados->addWidget(grpDados);
    lados->addWidget(grpFamilias);
    principal->insertLayout(0, lados);
    // Takes the last item of the main layout as the button row, so the base form must keep its
    // buttons there, in a horizontal box.
    auto* botoes = static_cast<QHBoxLayout*>(principal->itemAt(principal->count() - 1)->layout());
    // Inserted just before the last item of that row: with seven items the index is 6, and the old
    // last item moves to 7.
    botoes->insertWidget(botoes->count() - 1, btnFotos);

    QWidget* ordem[] = {dbedtNome, edt_cod_cidade, edt_cod_bairro, edt_numero, edt_cod_rua, edt_cod_tipo, edt_cod_tratamento,
                        edt_grau_lo, edt_min_lo, edt_seg_lo, edt_grau_la, edt_min_la, edt_seg_la, edtCodFamilia, btnMais,
                        btnMenos, dbgrdFamilia, memo_obs, btnGravar};
    // Chains the 19 widgets in 18 calls, each placing one right after its predecessor. The number
    // comes before the street here, as it does on the screen.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    DataBinding::bindEdit(edt_cod_cidade, cdsPoco, QStringLiteral("CIDADE"));
    DataBinding::bindEdit(edt_cod_bairro, cdsPoco, QStringLiteral("BAIRRO"));
    DataBinding::bindEdit(edt_numero, cdsPoco, QStringLiteral("NUMERO"));
    DataBinding::bindEdit(edt_cod_rua, cdsPoco, QStringLiteral("RUA"));
    DataBinding::bindEdit(edt_cod_tipo, cdsPoco, QStringLiteral("TIPO"));
    DataBinding::bindEdit(edt_cod_tratamento, cdsPoco, QStringLiteral("TRATAMENTO"));
    DataBinding::bindEdit(edt_grau_lo, cdsPoco, QStringLiteral("GRAULO"));
    DataBinding::bindEdit(edt_min_lo, cdsPoco, QStringLiteral("MINLO"));
    DataBinding::bindEdit(edt_seg_lo, cdsPoco, QStringLiteral("SEGLO"));
    DataBinding::bindEdit(edt_grau_la, cdsPoco, QStringLiteral("GRAULA"));
    DataBinding::bindEdit(edt_min_la, cdsPoco, QStringLiteral("MINLA"));
    DataBinding::bindEdit(edt_seg_la, cdsPoco, QStringLiteral("SEGLA"));
    DataBinding::bindMemo(memo_obs, cdsPoco, QStringLiteral("OBS"));
    // Keeps the notes to 300 characters, counted as QString counts them. Pasting up to 310 cuts
    // the text to the first 300; setPlainText then fires this signal again, and the inner call
    // sees 300 and does nothing.
    connect(memo_obs, &QPlainTextEdit::textChanged, this, [this] {
        if (memo_obs->toPlainText().size() > 300) {
            QString t = memo_obs->toPlainText().left(300);
            memo_obs->setPlainText(t);
            // setPlainText leaves the cursor at the start, so it is moved to the end to let typing
            // go on there.
            QTextCursor c = memo_obs->textCursor();
            c.movePosition(QTextCursor::End);
            memo_obs->setTextCursor(c);
        }
    });
    m_modeloFamilia = new TDataSetModel(cdsFamilia, dbgrdFamilia);
    m_modeloFamilia->SetColumns({QStringLiteral("FAMILIA"), QStringLiteral("DESCRICAO")},
                                {QStringLiteral("Família"), QStringLiteral("Descrição")});
    dbgrdFamilia->setModel(m_modeloFamilia);

    // Builds the click handler for the address buttons, so that six buttons share one body. The
    // exit method is passed as a member pointer and looks up the name for the code found.
    const auto endereco = [this](const char* tipo, const char* botaoNome, QLineEdit* edit, QWidget* proximo,
                                 void (Tfrm_cad_poco::*saida)()) {
        // Captures by copy because the handler runs long after this call has returned, when
        // references to the parameters would be dead.
        return [=, this] {
            TPesq_Monta::Pesquisa(QLatin1String(tipo), QLatin1String(botaoNome), false, edit, nullptr);
            // The button name decides what follows. A name starting with \"spbtnPesq\" fills the
            // field and refreshes the name; a \"spbtnCria\" one leaves the record alone, which is
            // why those pass no next control.
            if (QLatin1String(botaoNome).startsWith(QLatin1String("spbtnPesq"))) {
                TFuncaoConfig::PreencheCampoPesquisa(cdsPoco, edit, proximo);
                (this->*saida)();
            }
        };
    };
    connect(spbtnPesqCidade, &QToolButton::clicked, this,
            endereco("frmMunicipio", "spbtnPesqCidade", edt_cod_cidade, edt_cod_bairro, &Tfrm_cad_poco::edt_cod_cidadeExit));
    connect(spbtnCriaCidade, &QToolButton::clicked, this,
            endereco("frmMunicipio", "spbtnCriaCidade", edt_cod_cidade, nullptr, &Tfrm_cad_poco::edt_cod_cidadeExit));
    connect(spbtnPesqBairro, &QToolButton::clicked, this,
            endereco("frmBairro", "spbtnPesqBairro", edt_cod_bairro, edt_cod_rua, &Tfrm_cad_poco::edt_cod_bairroExit));
    connect(spbtnCriaBairro, &QToolButton::clicked, this,
            endereco("frmBairro", "spbtnCriaBairro", edt_cod_bairro, nullptr, &Tfrm_cad_poco::edt_cod_bairroExit));
    connect(spbtnPesqRua, &QToolButton::clicked, this,
            endereco("frmLogradouro", "spbtnPesqRua", edt_cod_rua, edt_cod_tipo, &Tfrm_cad_poco::edt_cod_ruaExit));
    connect(spbtnCriaRua, &QToolButton::clicked, this,
            endereco("frmLogradouro", "spbtnCriaRua", edt_cod_rua, nullptr, &Tfrm_cad_poco::edt_cod_ruaExit));
    connect(spbtnPesqTipo, &QToolButton::clicked, this, &Tfrm_cad_poco::spbtnPesqTipoClick);
    // Types and treatments are entries of a shared name table, told apart by this key, so both
    // open the same generic form.
    connect(spbtnCriaTipo, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("TIPO_POCO"), false); });
    connect(spbtnPesqTrat, &QToolButton::clicked, this, &Tfrm_cad_poco::spbtnPesqTratClick);
    connect(spbtnCriaTrat, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("TRATAMENTO"), false); });
    connect(spbtnPesqFamilia, &QToolButton::clicked, this, &Tfrm_cad_poco::spbtnPesqFamiliaClick);
    connect(spbtnCriaFamilia, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frm_Familia"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0); });
    connect(btnMais, &QPushButton::clicked, this, &Tfrm_cad_poco::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &Tfrm_cad_poco::btnMenosClick);
    connect(btnFotos, &QPushButton::clicked, this, &Tfrm_cad_poco::btnFotosClick);
}

// F2 and F3 act on the six code boxes. City, district and street go through TeclaPesquisa, and the
// other three through their pair of buttons. Focus losses run the exit lookups and then still
// reach the base form.
bool Tfrm_cad_poco::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        int k = static_cast<QKeyEvent*>(event)->key();
        const bool maiuscula = dmConexao && dmConexao->LetraMaiuscula;
        if (k == Qt::Key_F2 || k == Qt::Key_F3) {
            if (watched == edt_cod_cidade) TFuncaoLocal::TeclaPesquisa(QStringLiteral("frmMunicipio"), spbtnPesqCidade, k, maiuscula);
            else if (watched == edt_cod_bairro) TFuncaoLocal::TeclaPesquisa(QStringLiteral("frmBairro"), spbtnPesqBairro, k, maiuscula);
            else if (watched == edt_cod_rua) TFuncaoLocal::TeclaPesquisa(QStringLiteral("frmLogradouro"), spbtnPesqRua, k, maiuscula);
            else if (watched == edt_cod_tipo) Vigilancia::TeclaBotoes(k, spbtnPesqTipo, spbtnCriaTipo);
            else if (watched == edt_cod_tratamento) Vigilancia::TeclaBotoes(k, spbtnPesqTrat, spbtnCriaTrat);
            else if (watched == edtCodFamilia) Vigilancia::TeclaBotoes(k, spbtnPesqFamilia, spbtnCriaFamilia);
            else return TfrmCadEndereco::eventFilter(watched, event);
            // Both keys are swallowed on a code box whatever the helper did. On other widgets the
            // last branch above has already given them to the base form.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == edt_cod_cidade) edt_cod_cidadeExit();
        else if (watched == edt_cod_bairro) edt_cod_bairroExit();
        else if (watched == edt_cod_rua) edt_cod_ruaExit();
        else if (watched == edt_cod_tipo) edt_cod_tipoExit();
        else if (watched == edt_cod_tratamento) edt_cod_tratamentoExit();
        else if (watched == edtCodFamilia) edtCodFamiliaExit();
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

// Read-only: the family buttons go with the save and the delete.
void Tfrm_cad_poco::FormShow(QObject* Sender)
{
    TfrmCadEndereco::FormShow(Sender);
    // Without these buttons neither the place nor its family list can be changed, though the grid
    // stays visible.
    for (QPushButton* b : {btnGravar, btnExcluir, btnMais, btnMenos}) b->setVisible(!SomenteLeitura);
}

// Starts a place with the next code as a proposal. The code must be set before AposMover, because
// the family query takes it as its parameter.
void Tfrm_cad_poco::IniciaRegistro()
{
    if (!cdsPoco->Active()) return;
    if (cdsFamilia->Active()) {
        // Drops family changes left from the place shown before. Cancel ends a row still being
        // edited and CancelUpdates the ones already posted; if kept, they would be written along
        // with the new place, as Aplica sends both datasets.
        cdsFamilia->Cancel();
        cdsFamilia->CancelUpdates();
    }
    cdsPoco->Append();
    cdsPoco->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    AposMover();
    FocaControle(dbedtNome);
}

// The families of the place shown; those still pending for it stay.
void Tfrm_cad_poco::abreFamilias()
{
    const QString texto = cdsPoco->Active() && !cdsPoco->IsEmpty() ? cdsPoco->FieldByName(kChave)->AsString() : QString();
    // With no record or no code the parameter is -1, so the family dataset is opened all the same
    // and its columns exist for the grid and for btnMaisClick.
    const qint64 codigo = texto.isEmpty() ? qint64(-1) : texto.toLongLong();
    // With place 12 on screen and a family added but not saved, another call for 12 returns here
    // and keeps it. Moving to 13 goes on and reloads the list for 13.
    if (cdsFamilia->Active() && cdsFamilia->ChangeCount() > 0 && codigo == m_codigoFamilias) return;
    cdsFamilia->Close();
    cdsFamilia->SetParams({codigo});
    cdsFamilia->Open();
    // Kept only after Open has succeeded, so a failed query does not pass for a loaded list.
    m_codigoFamilias = codigo;
}

// The families come from the record's key, the names from the texts of the code boxes. The name
// boxes are not bound and would otherwise keep showing the previous place.
void Tfrm_cad_poco::AposMover()
{
    abreFamilias();
    edt_cod_cidadeExit();
    edt_cod_bairroExit();
    edt_cod_ruaExit();
    edt_cod_tipoExit();
    edt_cod_tratamentoExit();
}

void Tfrm_cad_poco::edt_cod_cidadeExit()
{
    // The column is renamed to nome, the name that every query given to NomeDoCodigo here returns.
    edt_cidade->setText(Vigilancia::NomeDoCodigo(QStringLiteral("select nome_cidades as nome from cidades where codi_cidades = ?"),
                                                 edt_cod_cidade->text()));
}

void Tfrm_cad_poco::edt_cod_bairroExit()
{
    edt_bairro->setText(Vigilancia::NomeDoCodigo(QStringLiteral("select nome_bairros as nome from bairros where codi_bairros = ?"),
                                                 edt_cod_bairro->text()));
}

void Tfrm_cad_poco::edt_cod_ruaExit()
{
    edt_rua->setText(
        Vigilancia::NomeDoCodigo(QStringLiteral("select nome_ruas as nome from ruas where codi_ruas = ?"), edt_cod_rua->text()));
}

void Tfrm_cad_poco::edt_cod_tipoExit()
{
    const QString c = edt_cod_tipo->text().trimmed();
    // An empty code clears the name without a lookup.
    edt_tipo->setText(c.isEmpty() ? QString() : TFuncaoConfig::NomeTabNome(QStringLiteral("TIPO_POCO"), c, QString()));
}

void Tfrm_cad_poco::edt_cod_tratamentoExit()
{
    const QString c = edt_cod_tratamento->text().trimmed();
    edt_tratamento->setText(c.isEmpty() ? QString() : TFuncaoConfig::NomeTabNome(QStringLiteral("TRATAMENTO"), c, QString()));
}

// edtCodFamilia is not bound to a dataset: it holds the family about to be added, so AposMover
// does not refresh it.
void Tfrm_cad_poco::edtCodFamiliaExit()
{
    edtNomeFamilia->setText(
        Vigilancia::NomeDoCodigo(QStringLiteral("select descricao as nome from familia where cod = ?"), edtCodFamilia->text()));
}

// Shared search for the type and the treatment. It offers only active entries of the given kind,
// stores the chosen code in campo, refreshes the name and moves the focus to proximo.
void Tfrm_cad_poco::pesquisaTabNome(const QString& tipo, const QString& nome, const QString& titulo, const QString& campo,
                                    QLineEdit* edit, QWidget* proximo)
{
    if (SomenteLeitura) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), titulo, QStringLiteral("E"), 280);
    // tipo is compared with upper(t.nome), so it has to be passed in capitals: 'TIPO_POCO' can
    // match, 'tipo_poco' never would.
    const QString c = p->Pesquisa(nome, QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("select n.cod, n.nome from tab_nome n join tab_tipo t on t.cod = n.tab_tipo_cod "
                                                 "where n.ativo = 'S' and upper(t.nome) = '")
                                      + tipo + QStringLiteral("' order by n.nome"),
                                  false);
    // An empty result means nothing was chosen, and the record is left as it was, not even put
    // into edit.
    if (c.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsPoco)) cdsPoco->Edit();
    cdsPoco->SetValue(campo, c.toLongLong());
    // Any box other than edt_cod_tipo ends in the treatment lookup, so a third kind of entry would
    // need its own branch.
    if (edit == edt_cod_tipo) edt_cod_tipoExit();
    else edt_cod_tratamentoExit();
    FocaControle(proximo);
}

void Tfrm_cad_poco::spbtnPesqTipoClick()
{
    pesquisaTabNome(QStringLiteral("TIPO_POCO"), QStringLiteral("Tipo de Poço"), QStringLiteral("Tipo de Poço"),
                    QStringLiteral("TIPO"), edt_cod_tipo, edt_cod_tratamento);
}

void Tfrm_cad_poco::spbtnPesqTratClick()
{
    pesquisaTabNome(QStringLiteral("TRATAMENTO"), QStringLiteral("Tratamento"), QStringLiteral("Nome do Tratamento"),
                    QStringLiteral("TRATAMENTO"), edt_cod_tratamento, edt_grau_lo);
}

// Only fills the entry boxes; the family joins the list when btnMaisClick runs, which is why the
// focus goes to that button.
void Tfrm_cad_poco::spbtnPesqFamiliaClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Família"), QStringLiteral("E"), 280);
    const QString c = p->Pesquisa(QStringLiteral("Família"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("Select Cod, Descricao as Nome from Familia order by descricao"), false);
    if (c.isEmpty()) return;
    edtCodFamilia->setText(c);
    edtCodFamiliaExit();
    FocaControle(btnMais);
}

// Adds the typed family to the list of the place shown. The row waits in cdsFamilia and reaches
// the database only when the form is saved.
void Tfrm_cad_poco::btnMaisClick()
{
    if (SomenteLeitura || !cdsPoco->Active()) return;
    const QString codigo = edtCodFamilia->text().trimmed();
    if (codigo.isEmpty()) return;
    // 1.
    for (int i = 0; i < cdsFamilia->RecordCount(); ++i) {
        // Compares numbers, not texts, so \"007\" is recognised as family 7. Reading by row index
        // leaves the current record where it is.
        if (cdsFamilia->RowValue(i, cdsFamilia->FieldByName(QStringLiteral("FAMILIA"))->Index()).toLongLong() == codigo.toLongLong()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Família ja existente"), edtCodFamilia);
            return;
        }
    }
    // 2.
    cdsFamilia->CheckBrowseMode();
    // The steps before this one settle any row still open, so the new row does not mix with it.
    cdsFamilia->Append();
    // For a new place this is still the proposed code. If Aplica has to change it, trocaCodigo
    // corrects the row.
    cdsFamilia->SetValue(QStringLiteral("POCO"), cdsPoco->FieldByName(kChave)->AsLargeInt());
    cdsFamilia->SetValue(QStringLiteral("FAMILIA"), codigo.toLongLong());
    // Copied from the box so the grid can show the name at once, without running the joined query
    // again.
    cdsFamilia->SetValue(QStringLiteral("DESCRICAO"), edtNomeFamilia->text());
    cdsFamilia->Post();
    // A change in the families alone would leave the place in browse state; putting it into edit
    // marks the whole record as changed.
    if (!TFuncaoGeral::EmEdicao(cdsPoco)) cdsPoco->Edit();
    edtCodFamilia->clear();
    edtNomeFamilia->clear();
    FocaControle(edtCodFamilia);
}

void Tfrm_cad_poco::btnMenosClick()
{
    if (SomenteLeitura || !cdsFamilia->Active() || cdsFamilia->IsEmpty()) return;
    // True means the user backed out, so the list stays as it is.
    if (TFuncaoGeral::CancelaExclusao()) return;
    const QModelIndex atual = dbgrdFamilia->currentIndex();
    // Grid rows count from 0 and records from 1: a click on row 2 selects record 3. Without a
    // selected row, the dataset's current record is the one removed.
    if (atual.isValid()) cdsFamilia->SetRecNo(atual.row() + 1);
    cdsFamilia->Delete();
    if (!TFuncaoGeral::EmEdicao(cdsPoco)) cdsPoco->Edit();
}

void Tfrm_cad_poco::btnFotosClick()
{
    const QString codigo = dbedtCodigo->text().trimmed();
    if (codigo.isEmpty()) return;
    // Lives on the stack, so the photo window is gone as soon as Exibe returns. An empty code
    // stops before this point, since photos need a place to belong to.
    TfrmFotosDenuncia fotos(this);
    fotos.CodigoDono = codigo.toLongLong();
    // The same column that Aplica uses to remove the photos of a deleted place.
    fotos.CampoDono = QStringLiteral("POCO_COD");
    fotos.Tipo = QStringLiteral("P");
    fotos.Exibe();
}

// The name is the only required field; blanks alone do not count as one.
bool Tfrm_cad_poco::ValidaGravacao()
{
    if (cdsPoco->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do Local não pode ser nulo"), dbedtNome);
        return false;
    }
    return true;
}

// The place and its families in one transaction; a new place whose code
// another workstation took meanwhile takes the next free one, its families
// following it. A deleted place takes its families and photos with it.
bool Tfrm_cad_poco::Aplica()
{
    if (m_excluindo) {
        // Cleared before anything can fail, so that a save after a failed delete is not taken for
        // another delete.
        m_excluindo = false;
        // Uses the code noted in ConfirmaExclusao and not the current record, which may no longer
        // be the one being deleted.
        const qint64 codigo = m_codigoExcluir;
        try {
            auto tr = dmConexao->SQLConexao.startTransaction();
            // Families and photos go first and the place last, so at no moment does a row point to
            // a place already gone. If one statement throws, commit is not reached.
            tr->execute(QStringLiteral("delete from famxpoc where poco = ?"), {codigo});
            tr->execute(QStringLiteral("delete from fotos where poco_cod = ?"), {codigo});
            tr->execute(QStringLiteral("delete from poco where cod = ?"), {codigo});
            tr->commit();
        } catch (const DbError& e) {
            Vigilancia::ErroAoGravar(e, QStringLiteral("POCO"), QStringLiteral("Ocorreu um erro ao tentar excluir o registro."));
            return false;
        }
        // The rows are already gone from the database, so the deletion in the change log is folded
        // into the local data; otherwise a later apply would send it again.
        cdsPoco->MergeChangeLog();
        TFuncaoGeral::Mensagem(QStringLiteral("Local excluído"));
        return true;
    }
    // Moves the family rows to the place's new code. If 12 was proposed and 13 is taken instead,
    // each row with POCO 12 becomes 13 and rows with another code are skipped.
    const auto trocaCodigo = [this](const QVariant& anterior, const QVariant& nova) {
        // SetRecNo counts from 1, hence the loop from 1 up to and including RecordCount.
        for (int i = 1; i <= cdsFamilia->RecordCount(); ++i) {
            cdsFamilia->SetRecNo(i);
            if (cdsFamilia->FieldByName(QStringLiteral("POCO"))->AsLargeInt() != anterior.toLongLong()) continue;
            cdsFamilia->Edit();
            cdsFamilia->SetValue(QStringLiteral("POCO"), nova);
            cdsFamilia->Post();
        }
        return true;
    };
    try {
        // The place comes before its families in the list, since the family rows refer to it.
        // trocaCodigo is the extra argument that the forms without a detail list do not pass.
        return AplicaComChaveLivre(
            cdsPoco, kChave, m_conflitoChave,
            [this] { return TClientDataSet::ApplyUpdates(QList<TClientDataSet*>{cdsPoco, cdsFamilia}); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); }, trocaCodigo);
    } catch (const DbError&) {
        return false;
    }
}

QString Tfrm_cad_poco::MotivoBloqueio(const QString& codigo)
{
    // Only samples and bookings block a deletion. Families and photos are not listed because
    // Aplica deletes them with the place.
    return PrimeiraGuarda({{"ANALISE", "POCO", "Esse Local de Água está vinculado á uma Análise de Água"},
                           {"AGENDA_COLETA", "POCO", "Esse Local de Água está vinculado á uma Agendamento de Análise de Água"}},
                          codigo.toLongLong());
}

// Must run before Aplica for a deletion, as it sets both values that Aplica's delete branch reads.
bool Tfrm_cad_poco::ConfirmaExclusao()
{
    // CancelaExclusao answers whether the user gave up, so the result is inverted: true here means
    // go ahead.
    m_excluindo = !TFuncaoGeral::CancelaExclusao();
    // Read now, while the record is still the current one.
    m_codigoExcluir = cdsPoco->FieldByName(kChave)->AsLargeInt();
    return m_excluindo;
}

// Returns the chosen code as text, in the same way the search buttons receive it.
QString Tfrm_cad_poco::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Local"), QStringLiteral("E"), 300);
    return p->Pesquisa(QStringLiteral("Local"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("Select Cod, Nome from Poco order by Nome"), false);
}
