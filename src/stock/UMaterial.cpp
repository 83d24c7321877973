/*
 * Runs the material registration form: it builds the screen, binds its fields to the record in the
 * base form's dataset, and guards saving and deleting. The name shown beside the class and
 * location codes doubles as their validity mark, since SalvaPendencias takes an empty name to mean
 * that the code does not exist. Those names must therefore be refreshed whenever a code changes,
 * by scrolling, leaving the field or choosing from a search. Cancelling and a completed deletion
 * both go on to NovoRegistro, which prepares the form for another material.
 */
#include "UMaterial.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UTelaEstoque.h"
#include "UMedicamentoSaldos.h"
#include "UPesq_Generica.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmMaterial);

namespace {

QString configuracao(const QString& coluna)
{
    // A column name cannot be a bound parameter, so it goes into the text through
    // IdentificadorSQL. Trimming lets a padded "1 " equal "1", and a null value becomes an empty
    // string, which leaves the rule that asked for it switched off.
    return dmConexao->SQLConexao
        .selectValue(QStringLiteral("select ") + TFuncaoGeral::IdentificadorSQL(coluna) + QStringLiteral(" from config"))
        .toString()
        .trimmed();
}

} // namespace

TfrmMaterial::TfrmMaterial(QWidget* parent) : TfrmBase_Cad(parent)
{
    setObjectName(QStringLiteral("frmMaterial"));
    setWindowTitle(QStringLiteral("Cadastro de Materiais"));
    cdsMaterial = cdsCadastro;
    lblCodigo->setText(QStringLiteral("Código:"));
    lblNome->setText(QStringLiteral("Nome:"));
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnCancelar->setText(QStringLiteral("&Cancelar"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    btnExcluir->setToolTip(QString());
    btnFechar->setText(QStringLiteral("&Fechar"));

    chkAtivo = botao<QCheckBox>(this, "chkAtivo", QStringLiteral("Ativo"));
    dbedtNomeAbr = componente<QLineEdit>(this, "dbedtNomeAbr");
    // Creates the four widgets of one lookup row. The members come in as references to pointers
    // because they are assigned here, and they must be set before the layout, the event filters
    // and the connections below use them. The name is display only, so it is read-only and stays
    // out of the tab order.
    auto busca = [this](QLineEdit*& codigo, QLineEdit*& nome, QToolButton*& pesq, QToolButton*& cria, const char* nCodigo,
                        const char* nNome, const char* nPesq, const char* nCria) {
        codigo = componente<QLineEdit>(this, nCodigo);
        codigo->setMaximumWidth(80);
        nome = componente<QLineEdit>(this, nNome);
        nome->setReadOnly(true);
        nome->setFocusPolicy(Qt::NoFocus);
        pesq = botao<QToolButton>(this, nPesq, QStringLiteral("..."));
        cria = botao<QToolButton>(this, nCria, QStringLiteral("+"));
        for (QToolButton* b : {pesq, cria}) {
            b->setAutoRaise(true);
            b->setFocusPolicy(Qt::NoFocus);
        }
    };
    busca(dbedtClassif, edtNomeClassif, spbtnPesqClassif, spbtnCriaClassif, "dbedtClassif", "edtNomeClassif",
          "spbtnPesqClassif", "spbtnCriaClassif");
    busca(dbedtLocalF, edtNomeLocalF, spbtnPesqLocalF, spbtnCriaLocalF, "dbedtLocalF", "edtNomeLocalF", "spbtnPesqLocalF",
          "spbtnCriaLocalF");
    busca(dbedtUnMedida, edtNomeUnMedida, spbtnPesqUnMedida, spbtnCriaUnMedida, "dbedtUnMedida", "edtNomeUnMedida",
          "spbtnPesqUnMedida", "spbtnCriaUnMedida");
    dbedtPreco = componente<QLineEdit>(this, "dbedtPreco");
    dbedtQtMin = componente<QLineEdit>(this, "dbedtQtMin");
    pnlSaldos = new TPainelSaldos(QStringLiteral("ESTMAT"), this);

    auto* g = new QGridLayout;
    int linha = 0;
    auto campo = [&](const QString& legenda, QWidget* edit, std::initializer_list<QWidget*> extras = {}) {
        TelaEstoque::nomeiaBotoes(legenda, extras);
        g->addWidget(rotulo(legenda, edit, this), linha, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(edit);
        for (QWidget* w : extras) h->addWidget(w);
        g->addLayout(h, linha, 1);
        ++linha;
    };
    campo(QStringLiteral("Nome Abrev:"), dbedtNomeAbr);
    campo(QStringLiteral("Classificação:"), dbedtClassif, {spbtnPesqClassif, spbtnCriaClassif, edtNomeClassif});
    campo(QStringLiteral("Local Físico:"), dbedtLocalF, {spbtnPesqLocalF, spbtnCriaLocalF, edtNomeLocalF});
    campo(QStringLiteral("Unid.Medida:"), dbedtUnMedida, {spbtnPesqUnMedida, spbtnCriaUnMedida, edtNomeUnMedida});
    campo(QStringLiteral("Preço Unitário:"), dbedtPreco);
    campo(QStringLiteral("Qtd.Mínima:"), dbedtQtMin);
    auto* principal = static_cast<QVBoxLayout*>(layout());
    // Relies on the base form having a vertical layout whose first item is a grid. If that item is
    // not a grid, chkAtivo is not placed in a layout.
    if (auto* gradeBase = qobject_cast<QGridLayout*>(principal->itemAt(0)->layout())) gradeBase->addWidget(chkAtivo, 1, 2);
    principal->insertLayout(1, g);
    principal->insertWidget(2, pnlSaldos, 1);
    setTabOrder(dbedtNome, dbedtNomeAbr);

    using namespace DataBinding;
    bindEdit(dbedtCodigo, cdsCadastro, QStringLiteral("COD"));
    bindEdit(dbedtNome, cdsCadastro, QStringLiteral("NOME"));
    bindCheckBox(chkAtivo, cdsCadastro, QStringLiteral("ATIVO"), QStringLiteral("1"), QStringLiteral("0"));
    bindEdit(dbedtNomeAbr, cdsCadastro, QStringLiteral("NOMEABR"));
    bindEdit(dbedtClassif, cdsCadastro, QStringLiteral("CLASSIF"));
    bindEdit(dbedtLocalF, cdsCadastro, QStringLiteral("LOCALF"));
    bindEdit(dbedtUnMedida, cdsCadastro, QStringLiteral("UNMEDIDA"));
    bindEdit(dbedtPreco, cdsCadastro, QStringLiteral("PRECO"));
    bindEdit(dbedtQtMin, cdsCadastro, QStringLiteral("QTMIN"));

    for (QWidget* w : {dbedtNomeAbr, dbedtClassif, dbedtLocalF, dbedtUnMedida}) w->installEventFilter(this);
    connect(spbtnPesqClassif, &QToolButton::clicked, this, &TfrmMaterial::spbtnPesqClassifClick);
    connect(spbtnPesqLocalF, &QToolButton::clicked, this, &TfrmMaterial::spbtnPesqLocalFClick);
    connect(spbtnPesqUnMedida, &QToolButton::clicked, this, &TfrmMaterial::spbtnPesqUnMedidaClick);
    connect(spbtnCriaClassif, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frmClasseMater"), 0, 0, 0); });
    connect(spbtnCriaLocalF, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frmLocalFisico"), 0, 0, 0); });
    connect(spbtnCriaUnMedida, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmUnidadeMedida"), 0, 0, 0); });
}

void TfrmMaterial::Registra()
{
    TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmMaterial"), QStringLiteral("MATERIAL"), QStringLiteral("COD"),
                                      QStringLiteral("NOME"), QStringLiteral("USU"));
}

bool TfrmMaterial::eventFilter(QObject* watched, QEvent* event)
{
    // Focus changes that SaidaReal or TrocaDeJanela rule out run no handler. The event goes on to
    // the base class in every case, so these handlers add to its work and do not replace it.
    if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == dbedtNomeAbr) dbedtNomeAbrExit();
        else if (watched == dbedtClassif) dbedtClassifExit();
        else if (watched == dbedtLocalF) dbedtLocalFExit();
        else if (watched == dbedtUnMedida) dbedtUnMedidaExit();
    } else if (event->type() == QEvent::FocusIn && !TrocaDeJanela(event) && watched == dbedtNomeAbr) {
        dbedtNomeAbrEnter();
    }
    return TfrmBase_Cad::eventFilter(watched, event);
}

void TfrmMaterial::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    // Ties each code field to its two buttons: F2 clicks the search and F3 opens the registration
    // form. Key is zeroed and the base class is not called, so the shortcut counts as used even
    // when the button is disabled. On other fields both keys go to the base class.
    const struct {
        QLineEdit* edit;
        QToolButton* pesquisa;
        QToolButton* cria;
    } atalhos[] = {{dbedtClassif, spbtnPesqClassif, spbtnCriaClassif},
                   {dbedtLocalF, spbtnPesqLocalF, spbtnCriaLocalF},
                   {dbedtUnMedida, spbtnPesqUnMedida, spbtnCriaUnMedida}};
    if (Key == Qt::Key_F2 || Key == Qt::Key_F3) {
        for (const auto& a : atalhos) {
            if (Sender != a.edit) continue;
            QToolButton* b = Key == Qt::Key_F2 ? a.pesquisa : a.cria;
            Key = 0;
            if (b->isEnabled()) b->click();
            return;
        }
    }
    TfrmBase_Cad::FormKeyDown(Sender, Key, Shift);
}

void TfrmMaterial::FormKeyPress(QObject* Sender, QChar& Key)
{
    // Only the class and location codes filter their keys.
    if ((Sender == dbedtClassif || Sender == dbedtLocalF) && Key != QLatin1Char('\r') && Key != QChar(27)
        && !RegistroBase::TeclaDeCodigo(Key)) {
        Key = QChar();
        return;
    }
    TfrmBase_Cad::FormKeyPress(Sender, Key);
}

void TfrmMaterial::FormShow(QObject* Sender)
{
    Registra();
    if (dmGeral) dmGeral->FormularioAtual = QStringLiteral("frmMaterial");
    // cdsCadastroAfterScroll loads the balances through this panel, so its connection must be in
    // place before the dataset first scrolls.
    pnlSaldos->cdsEstoque->SetConnection(Conexao());
    TfrmBase_Cad::FormShow(Sender);
    if (TField* preco = cdsMaterial->FindField(QStringLiteral("PRECO"))) preco->DisplayFormat = QStringLiteral("0.0000;0; ");
}

void TfrmMaterial::cdsCadastroBeforeOpen(TClientDataSet& DataSet)
{
    DataSet.CommandText = QStringLiteral("Select * from material order by cod");
}

QString TfrmMaterial::nomeDe(const QString& sql, const QString& codigo) const
{
    // Blank or non-numeric text gives an empty name without a query, and a number with no matching
    // row gives an empty name after one. SalvaPendencias separates the two cases by checking
    // whether the field itself is filled.
    bool ok = false;
    const qint64 cod = codigo.trimmed().toLongLong(&ok);
    if (!ok) return QString();
    return Conexao()->selectValue(sql, {cod}).toString();
}

void TfrmMaterial::cdsCadastroAfterScroll(TClientDataSet& DataSet)
{
    TfrmBase_Cad::cdsCadastroAfterScroll(DataSet);
    auto valor = [&DataSet](const char* campo) { return DataSet.FieldByName(QLatin1String(campo))->AsString(); };
    edtNomeClassif->setText(nomeDe(QStringLiteral("select NOME from CLASS_MATERIAL where CODRED = ?"), valor("CLASSIF")));
    edtNomeLocalF->setText(nomeDe(QStringLiteral("select NOME from CLASS_LOCALFIS where CODRED = ?"), valor("LOCALF")));
    edtNomeUnMedida->setText(
        nomeDe(QStringLiteral("select NOME_UNIDADES from UNIDADESDEMEDIDA where CODI_UNIDADES = ?"), valor("UNMEDIDA")));
    // The panel works from the record's code and price. The fallback code -1 is the same value
    // NovoRegistro passes for a material not yet saved.
    pnlSaldos->Carrega(TFuncaoGeral::ValorPadrao(valor("COD"), QStringLiteral("-1")),
                       DataSet.FieldByName(QStringLiteral("PRECO"))->AsFloat());
}

void TfrmMaterial::NovoRegistro()
{
    if (SomenteLeitura || !cdsMaterial->Active()) return;
    edtNomeClassif->clear();
    edtNomeLocalF->clear();
    edtNomeUnMedida->clear();
    // A pending edit is thrown away here, not saved, so a caller that wants it kept must run
    // SalvaPendencias first, as spbtnPesqCodClick does.
    if (TFuncaoGeral::EmEdicao(cdsMaterial)) cdsMaterial->Cancel();
    TfrmBase_Cad::NovoRegistro();
    cdsMaterial->SetValue(QStringLiteral("COD"), TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("MATERIAL"), QStringLiteral("COD")));
    cdsMaterial->SetValue(QStringLiteral("ATIVO"), 1);
    pnlSaldos->Carrega(QStringLiteral("-1"), 0);
    FocaControle(dbedtNome);
}

void TfrmMaterial::dbedtNomeAbrEnter()
{
    // Proposes the full name as the abbreviation, but only while the record is being edited and
    // the field is still empty. An abbreviation already there is kept, and merely passing through
    // the field does not put the record in edit.
    if (!TFuncaoGeral::EmEdicao(cdsMaterial)) return;
    if (cdsMaterial->FieldByName(QStringLiteral("NOMEABR"))->AsString().isEmpty())
        cdsMaterial->SetValue(QStringLiteral("NOMEABR"), cdsMaterial->FieldByName(QStringLiteral("NOME"))->Value());
}

void TfrmMaterial::dbedtNomeAbrExit()
{
    if (dbedtNomeAbr->text().isEmpty()) dbedtNomeAbrEnter();
}

void TfrmMaterial::dbedtClassifExit()
{
    // A synthetic material class is accepted: no type is checked here.
    edtNomeClassif->setText(nomeDe(QStringLiteral("select NOME from CLASS_MATERIAL where CODRED = ?"), dbedtClassif->text()));
}

void TfrmMaterial::dbedtLocalFExit()
{
    edtNomeLocalF->setText(nomeDe(QStringLiteral("select NOME from CLASS_LOCALFIS where CODRED = ?"), dbedtLocalF->text()));
}

void TfrmMaterial::dbedtUnMedidaExit()
{
    edtNomeUnMedida->setText(
        nomeDe(QStringLiteral("select NOME_UNIDADES from UNIDADESDEMEDIDA where CODI_UNIDADES = ?"), dbedtUnMedida->text()));
}

void TfrmMaterial::pesquisa(const QString& nome, const QString& titulo, const QString& sql, QLineEdit* campo,
                            QWidget* proximo)
{
    // Shared by the three code searches. The sql must give its columns the aliases Cod and Nome,
    // because the search columns and the returned key are asked for by those names.
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 70);
    p->AdicionaColuna(QStringLiteral("Nome"), titulo, QStringLiteral("E"), 300);
    const QString chave = p->Pesquisa(nome, QStringLiteral("Cod"), QStringLiteral("Nome"), sql, false);
    if (chave.isEmpty()) return;
    TFuncaoConfig::PreencheCampoPesquisa(cdsMaterial, campo, proximo, chave);
    // The name is refreshed by calling the exit handler directly, instead of counting on a focus
    // change to do it. A field other than class and location is taken as the unit, so a fourth
    // search would need a branch of its own.
    if (campo == dbedtClassif) dbedtClassifExit();
    else if (campo == dbedtLocalF) dbedtLocalFExit();
    else dbedtUnMedidaExit();
}

void TfrmMaterial::spbtnPesqClassifClick()
{
    pesquisa(QStringLiteral("Classe"), QStringLiteral("Nome da Classe"),
             QStringLiteral("select CODRED as Cod, NOME as Nome from CLASS_MATERIAL order by NOME"), dbedtClassif, dbedtLocalF);
}

void TfrmMaterial::spbtnPesqLocalFClick()
{
    pesquisa(QStringLiteral("Classe"), QStringLiteral("Nome da Classe"),
             QStringLiteral("select CODRED as Cod, NOME as Nome from CLASS_LOCALFIS order by NOME"), dbedtLocalF, dbedtUnMedida);
}

void TfrmMaterial::spbtnPesqUnMedidaClick()
{
    pesquisa(QStringLiteral("Unidade de Medida"), QStringLiteral("Unidade de Medida"),
             QStringLiteral("select CODI_UNIDADES as Cod, NOME_UNIDADES as Nome from UNIDADESDEMEDIDA order by NOME_UNIDADES"),
             dbedtUnMedida, dbedtQtMin);
}

void TfrmMaterial::recusa(const QString& texto, QWidget* foco, bool seleciona)
{
    TFuncaoGeral::Mensagem(texto);
    FocaControle(foco);
    if (auto* e = qobject_cast<QLineEdit*>(foco); e && seleciona) e->selectAll();
}

// True means that there was no change, that the user gave the change up, or that the base class
// returned true for the save. With Pergunta false the question is skipped and the checks run at
// once.
bool TfrmMaterial::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsMaterial, QStringLiteral("NOME"), metaObject()->className(), SomenteLeitura))
        return true;
    // 2.
    if (Pergunta && !Confirma(QStringLiteral("Deseja salvar o registro?"), QStringLiteral("Aviso"))) {
        btnCancelarClick();
        return true;
    }
    // 3.
    auto vazio = [this](const char* campo) { return cdsMaterial->FieldByName(QLatin1String(campo))->AsString().trimmed().isEmpty(); };
    // In these returns the comma operator shows the message, then calls Abort(), and the false
    // only gives the expression its type. They stand outside the try below, so an EAbort raised
    // here is not followed by the message about a failed write.
    if (vazio("NOME")) return recusa(QStringLiteral("Nome está vazio"), dbedtNome), Abort(), false;
    if (vazio("NOMEABR")) return recusa(QStringLiteral("Nome Abreviado está vazio"), dbedtNomeAbr), Abort(), false;
    // The test is on the name found, not on the code, so a required class must also exist. Code 99
    // with no such class leaves the name empty: it is refused here when CK_CLASSMAT is "1", and
    // otherwise by the check on filled codes further down.
    if (configuracao(QStringLiteral("CK_CLASSMAT")) == QLatin1String("1") && edtNomeClassif->text().isEmpty())
        return recusa(QStringLiteral("Classificação esta vazia"), dbedtClassif), Abort(), false;
    if (configuracao(QStringLiteral("CK_CLASSLOCAL")) == QLatin1String("1") && edtNomeLocalF->text().isEmpty())
        return recusa(QStringLiteral("Local Fisico esta vazio"), dbedtLocalF), Abort(), false;
    if (!vazio("CLASSIF") && edtNomeClassif->text().isEmpty())
        return recusa(QStringLiteral("Classificação inválida"), dbedtClassif, true), Abort(), false;
    if (!vazio("LOCALF") && edtNomeLocalF->text().isEmpty())
        return recusa(QStringLiteral("Local Fisico inválido"), dbedtLocalF, true), Abort(), false;
    // Names are compared only for a new record; editing an existing one does not run this query.
    // No row gives an invalid QVariant, which means the name is free.
    if (cdsMaterial->State() == TDataSetState::dsInsert) {
        // The name as a bound value: any character compares as typed.
        const QVariant outro = Conexao()->selectValue(QStringLiteral("select first 1 COD from MATERIAL where NOME = ?"),
                                                      {cdsMaterial->FieldByName(QStringLiteral("NOME"))->AsString()});
        if (outro.isValid())
            return recusa(QStringLiteral("Já existe um material de código: ") + outro.toString()
                              + QStringLiteral(" cadastrado com este mesmo nome!"),
                          dbedtNome),
                   Abort(), false;
    }
    // 4. A code another workstation saved meanwhile is replaced by the next free one.
    TFuncaoGeral::GravaUsuario(cdsMaterial, QStringLiteral("USU"));
    // The base class does the actual write. Its EAbort becomes a message and a false result, while
    // other exceptions go on to the caller.
    try {
        return TfrmBase_Cad::SalvaPendencias(Pergunta);
    } catch (const EAbort&) {
        // 5.
        TFuncaoGeral::Mensagem(QStringLiteral("Erro ao gravar Material"));
        return false;
    }
}

void TfrmMaterial::spbtnPesqCodClick()
{
    // Must come before the search, because an edit still pending once a material is chosen is
    // cancelled below.
    SalvaPendencias(true);
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Estrut"), QStringLiteral("Estruturado"), QStringLiteral("E"), 60);
    p->AdicionaColuna(QStringLiteral("NomeAbr"), QStringLiteral("Nome do Material"), QStringLiteral("E"), 280);
    p->AdicionaColuna(QStringLiteral("Classe"), QStringLiteral("Classe do Material"), QStringLiteral("E"), 130);
    // The left join keeps materials without a class in the list. Nome is selected although no
    // column was added for it, and its name is handed to the search separately.
    p->ExecutaPesquisa(QStringLiteral("Material"), QStringLiteral("Cod"), QStringLiteral("NomeAbr"),
                       QStringLiteral("select m.COD as Cod, c.CODIGO as Estrut, m.NOMEABR as NomeAbr, c.NOME as Classe, "
                                      "m.NOME as Nome from MATERIAL m left join CLASS_MATERIAL c on c.CODRED = m.CLASSIF "
                                      "order by m.NOME"),
                       QStringLiteral("Nome"), QString());
    const QString chave = p->ChaveRetorno;
    if (chave.isEmpty()) return;
    if (TFuncaoGeral::EmEdicao(cdsMaterial)) cdsMaterial->Cancel();
    if (!cdsMaterial->Locate(QStringLiteral("COD"), chave.toLongLong())) NovoRegistro();
}

void TfrmMaterial::btnCancelarClick()
{
    // A declined save and a completed deletion also pass through here, so a step added to
    // cancelling affects both.
    TFuncaoConfig::CancelaTodos();
    NovoRegistro();
}

// True when something still refers to the material shown (its message was shown).
bool TfrmMaterial::guardaExclusao()
{
    // The code is read from the edit, not from the dataset. Text that is not a number counts as in
    // use, so the deletion is refused without running a query.
    bool ok = false;
    const qint64 cod = dbedtCodigo->text().trimmed().toLongLong(&ok);
    if (!ok) return true;
    DbConnection& c = *Conexao();
    auto existe = [&](const QString& sql) { return c.selectValue(sql, {cod}).isValid(); };
    struct Guarda {
        const char* sql;
        const char* mensagem;
    };
    // Each query takes the material's code as its single parameter and is judged by whether it
    // returns a row, so a new reference needs only one more entry. The entry, exit and transfer
    // queries also test the kind of item: without that, an item of another kind with the same
    // number would block the deletion.
    static const Guarda guardas[] = {
        {"select first 1 1 from ESTMAT where COD = ?", "Este Material possui movimentação no estoque. Impossível excluir"},
        {"select first 1 1 from REQMAT2 where MAT = ?", "Este Material está em uso em outra tabela. Não será excluído"},
        {"select first 1 1 from DISTRIBMAT2 where CODMAT = ?", "Este Material está em uso em outra tabela. Não será excluído"},
        {"select first 1 1 from ENTRADAS2 i join ENTRADAS e on e.CODI_ENTRADA = i.CODENTR "
         "where e.TIPOMAT = 'Material' and i.CODPECA = ?",
         "Este material esta em uma entrada, impossivel excluir"},
        {"select first 1 1 from SAIDAS2 i join SAIDAS e on e.COD = i.CODSAI where e.TIPOMAT = 'Material' and i.CODPECA = ?",
         "Este material esta em uma saida, impossivel excluir"},
        {"select first 1 1 from TRANSFER2 i join TRANSFER e on e.COD = i.CODTRANSFER "
         "where e.TIPOITENS = 'Material' and i.ITEM = ?",
         "Este material esta em uma transferencia, impossivel excluir"},
    };
    // Stops at the first table that still refers to the material, so the order of the list decides
    // which message is shown.
    for (const Guarda& g : guardas) {
        if (existe(QString::fromUtf8(g.sql))) {
            TFuncaoGeral::Mensagem(QString::fromUtf8(g.mensagem));
            return true;
        }
    }
    return false;
}

void TfrmMaterial::btnExcluirClick()
{
    if (!cdsMaterial->Active() || cdsMaterial->RecordCount() == 0) return;
    // References are checked before the question, so the user is not asked to confirm a deletion
    // that cannot go ahead.
    if (guardaExclusao()) Abort();
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja realmente excluir esse registro?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // A record being inserted is not in the table yet, so there is nothing to delete and
    // cancelling it is enough.
    if (cdsMaterial->State() == TDataSetState::dsInsert) {
        btnCancelarClick();
        return;
    }
    TFuncaoConfig::ExcluiTodos(cdsMaterial);
    btnCancelarClick();
}
